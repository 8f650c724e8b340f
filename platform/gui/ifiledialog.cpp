#include "ifiledialog.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>

#include "eventrun.h"
#include "iapplication.h"
#include "iwindow.h"
#include "qttext.h"
#include "windowinternals.h"

namespace {

// The dialog's own questions (whether to replace a file, a name that is not
// there) are modal windows that Qt opens and ends inside the dialog's run,
// past the layer: the dialog takes the focus back after each.
class FocusBackAfterQuestions : public QObject {
public:
    explicit FocusBackAfterQuestions(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~FocusBackAfterQuestions() override { qApp->removeEventFilter(this); }
    FocusBackAfterQuestions(const FocusBackAfterQuestions&) = delete;
    FocusBackAfterQuestions& operator=(const FocusBackAfterQuestions&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched != dialog_ && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal() && window->parentWidget() == dialog_)
                activateAfterModalRun(dialog_);
        }
        return false;
    }

private:
    QWidget* dialog_;
};

}  // namespace

IFileDialog::Settings& IFileDialog::Settings::setSaveAsDialog()
{
    saveAs_ = true;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setFileName(const IString& name)
{
    fileName_ = name;
    return *this;
}

IFileDialog::IFileDialog(IWindow* /*parent: the desktop*/, IWindow* owner, const Settings& settings)
{
    ensureApplication();
    // The program is ending: as if cancelled.
    if (runsEnded())
        return;
    QWidget* ownerWidget = topLevelOf(owner);
    // The file types and dates that the dialog lists follow the default
    // locale; German, as its labels are, while it runs.
    struct GermanWhileOpen {
        QLocale previous;
        GermanWhileOpen() { QLocale::setDefault(germanLocale()); }
        ~GermanWhileOpen() { QLocale::setDefault(previous); }
    } german;
    QFileDialog dialog(ownerWidget);
    dialog.setLocale(germanLocale());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(settings.isSaveAsDialog() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(settings.isSaveAsDialog() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!settings.fileName().isEmpty())
        dialog.selectFile(toQt(settings.fileName()));
    dialog.setWindowModality(Qt::ApplicationModal);
    {
        FocusBackAfterQuestions focusBack(&dialog);
        pressedOk_ = dialog.exec() == QDialog::Accepted;
    }
    dialog.hide();
    activateAfterModalRun(ownerWidget);
    if (pressedOk_) {
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty())
            fileName_ = IString(std::string(QFile::encodeName(files.first()).constData()));
    }
}

IString IFileDialog::fileName(unsigned long index) const
{
    return index == 0 ? fileName_ : IString();
}
