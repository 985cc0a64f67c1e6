#pragma once
// Finding a window's controls as a user names them: by object name, under a screen or a window.
// A test reads `Control<QPushButton>(screen, "btnOperar")->click()` rather than reaching into the
// screen's members; "parent/child" looks for child under the one object named parent (for a name
// used on two screens). A name that is missing, taken by more than one object, or of another class
// ends the test with that said (an exception, which the test framework reports as the test's failure).
#include <QList>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace detail {
inline std::string ControlDescription(const QObject* root, const QString& name) {
    const QString rootName = root == nullptr ? QStringLiteral("(none)") : root->objectName();
    return "control \"" + name.toStdString() + "\" under \"" + rootName.toStdString() + "\" (" +
           (root == nullptr ? "null" : root->metaObject()->className()) + ")";
}
}  // namespace detail

// The one object named `name` under root (root itself included), or at the path "a/b/name", as a T.
template <class T = QObject>
T* Control(const QObject* root, const QString& name) {
    if (root == nullptr) throw std::runtime_error("no root to find " + name.toStdString() + " in");
    const QObject* at = root;
    QList<QObject*> found;
    for (const QString& step : name.split(QLatin1Char('/'))) {
        found = at->findChildren<QObject*>(step);
        if (at->objectName() == step) found.prepend(const_cast<QObject*>(at));
        if (found.isEmpty()) throw std::runtime_error("no " + detail::ControlDescription(root, name));
        if (found.size() > 1)
            throw std::runtime_error(std::to_string(found.size()) + " objects share the " +
                                     detail::ControlDescription(root, name));
        at = found.front();
    }
    T* typed = dynamic_cast<T*>(found.front());
    if (typed == nullptr)
        throw std::runtime_error(detail::ControlDescription(root, name) + " is a " +
                                 found.front()->metaObject()->className() + ", not the class asked for");
    return typed;
}

// Whether root holds an object of that name (for a control that comes and goes).
inline bool HasControl(const QObject* root, const QString& name) {
    return root != nullptr && (root->objectName() == name || root->findChild<QObject*>(name) != nullptr);
}

}  // namespace testsupport
