#pragma once

// The program's icon as XPM data.
extern const char* const programIconXpm[];
