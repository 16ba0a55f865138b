/*
 * Asks for a line of text in a modal dialog, or answers from a queue while a test script runs.
 * Both ways share the caption rule, so a recorded call holds the title a user would have seen. The
 * script's state is one static object that starting and stopping replace whole.
 */
#include "inputbox.h"

#include "app.h"
#include "modal.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace platform {

namespace {

struct Script {
    bool active = false;
    QStringList answers;
    QList<InputBoxScript::Asked> asked;
};

Script& script()
{
    static Script s;
    return s;
}

} // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString caption = title.isEmpty() ? App::Title() : title;
    Script& s = script();
    if (s.active) {
        s.asked.append({prompt, caption, defaultText});
        return s.answers.isEmpty() ? defaultText : s.answers.takeFirst();
    }

    const ModalScope modal;
    QInputDialog box(modal.owner());
    box.setWindowTitle(caption);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // The prompt is plain text, as the runtime shows it; the line edit is named by it.
    if (auto* label = box.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setAccessibleName(prompt);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

namespace InputBoxScript {

void start(QStringList answers)
{
    // Answers left over and calls recorded under an earlier script are dropped here.
    script() = Script{true, std::move(answers), {}};
}

void stop()
{
    // The recorded calls go too, so a test has to read asked() before it stops the script.
    script() = Script{};
}

bool active()
{
    return script().active;
}

QList<Asked> asked()
{
    return script().asked;
}

} // namespace InputBoxScript

} // namespace platform
