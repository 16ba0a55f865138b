#pragma once

#include "platform/msgbox.h"
#include "support/datafixtures.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace testsupport {

// Scripted message boxes for the fixture's lifetime.
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(QList<int> answers = {}) { platform::MsgBoxScript::start(answers); }
    ~ScriptedBoxes() { platform::MsgBoxScript::stop(); }
    QList<platform::MsgBoxScript::Shown> shown() const { return platform::MsgBoxScript::shown(); }
};

// What the desktop is asked to open for one scheme ("tel", "mailto") lands here while the
// fixture lives, in place of the desktop.
class CaughtUrls : public QObject {
    Q_OBJECT
public:
    explicit CaughtUrls(const QString& scheme);
    ~CaughtUrls() override;
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }

private:
    QString mScheme;
};

// The program's globals as start-up leaves them: the error logger, and the database open in its
// workspace. They are released when the fixture goes.
class OpenDatabase {
public:
    explicit OpenDatabase(const QString& path);
    ~OpenDatabase();
};

// Unloads every loaded form, the frame last, as the program's end would; the frame's end of the
// program is caught, and what is left of it is deleted.
void UnloadAllForms();

} // namespace testsupport
