// A program start for the single-instance test: runs start-up with a stand-in frame whose
// caption comes from the command line, then reports on stdout what happens to it.
#include "core/formnames.h"
#include "core/modMain.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QEvent>
#include <cstdio>

namespace {

class ProbeFrame : public platform::Form {
public:
    explicit ProbeFrame(QString caption)
        : Form(formnames::frmMDI, Kind::MdiFrame), mCaption(std::move(caption))
    {
    }

protected:
    void Form_Load() override { SetCaption(mCaption); }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
            std::printf("restored\n");
            std::fflush(stdout);
        }
        Form::changeEvent(event);
    }

private:
    QString mCaption;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::App::SetPathForTests(QString::fromLocal8Bit(argv[1]));
    const QString caption = QString::fromLocal8Bit(argv[2]);
    platform::MsgBoxScript::start();
    platform::Forms::Register(formnames::frmMDI, [caption] { return new ProbeFrame(caption); });

    modMain::Main();
    modMain::gfrmMDI->showMinimized();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
