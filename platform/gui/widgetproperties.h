#pragma once

// Dynamic properties on the widgets the layer makes; the window tests find
// controls by the first.
inline constexpr const char* idProperty = "kalventoId";        // qulonglong: the control's or frame's id
inline constexpr const char* bytesProperty = "kalventoBytes";  // QByteArray: the text last set
inline constexpr const char* shownProperty = "kalventoShown";  // QString: how it was shown
inline constexpr const char* kindProperty = "kalventoKind";    // int: ControlKind
