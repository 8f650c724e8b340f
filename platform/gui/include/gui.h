#pragma once

// The window layer: the class library the program's windows are written
// against, on Qt 6 Widgets. Nothing outside platform/gui needs Qt; texts
// cross into Qt here only, as local 8-bit bytes.
//
//   iwindow.h       IWindow: every window; focus, show, enable, text colour.
//   iframewindow.h  IFrameWindow: a top-level window from a resource id (a
//                   dialog template with its controls, or a plain frame);
//                   showModally/dismiss, icon, client, title (ITitle);
//                   IAccelerator: a table of keys -> command ids.
//   ihandler.h      IHandler, ICommandHandler: push buttons and accelerator
//                   entries send their id to handleCommand of the handlers
//                   attached to the frame (last attached asked first).
//   icontrols.h     IPushButton, IStaticText, IEntryField,
//                   INumericSpinButton, IComboBox, IListBox, IRadioButton:
//                   wrappers of template controls, found by id.
//   icnrctl.h       ICnrCtl, IContainerColumn, ICnrObj: details view of
//                   records on Qt model/view.
//   imessagebox.h   IMessageBox; ifiledialog.h IFileDialog (Save As).
//   iapplication.h  ICurrentApplication: the message loop.
//   iexception.h    IException.
//   iresources.h    the data a template, accelerator table or icon is made
//                   of; programResources() is defined in resources/.
//   inside the layer only, beside its sources and off the program's
//   include path (Qt types): dialogunits.h converts dialog units to pixels,
//   in this one place; qttext.h is the one text crossing into Qt;
//   eventrun.h keeps exceptions out of Qt's event loop; windowinternals.h
//   (a window's Qt widget, widgetOf, and the start of the application),
//   widgetproperties.h, spinfield.h and templatebuilder.cpp build frames.
//
// A dialog follows one pattern:
//
//   class AboutDialog : public IFrameWindow, public ICommandHandler {
//       AboutDialog(IWindow* owner) : IFrameWindow(200, nullptr, owner),
//           accelerator_(200, this), version_(201, this)
//       {
//           version_.setForegroundColor(IColor::red);
//           handleEventsFor(this);
//           setFocus();
//           showModally();
//       }
//       bool handleCommand(ICommandEvent& event) override;  // dismiss(id)
//   };

#include "iapplication.h"
#include "icnrctl.h"
#include "icontrols.h"
#include "iexception.h"
#include "ifiledialog.h"
#include "iframewindow.h"
#include "iguitypes.h"
#include "ihandler.h"
#include "imessagebox.h"
#include "iwindow.h"
