#pragma once

// The about box: the version text in red above the maker's notice. Runs
// modally inside its constructor; "Ok", Enter and Esc close it.

#include "gui.h"

class AboutDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit AboutDialog(IWindow* owner);
    ~AboutDialog() override;

protected:
    bool handleCommand(ICommandEvent& event) override;

private:
    IAccelerator accelerator_;
    IStaticText version_;
};
