// The engine's message box (a cost log that cannot be opened).

#include "imessagebox.h"
#include "uihooks.h"

void showEngineMessage(IWindow* owner, const IString& text)
{
    IMessageBox(owner).show(text);
}
