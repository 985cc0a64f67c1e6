#include "tests/support/ControlPositions.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSaveFile>
#include <QWidget>

#include "protect/ui/Uvftviewer.h"

namespace testsupport {

void WriteControlPositions(const QString& file, const QWidget& window, const QWidget* origin) {
    QString out;
    auto line = [&out, origin](const QString& name, const QWidget* w, QPoint local) {
        QPoint at = w->mapToGlobal(local);
        if (origin != nullptr) at = origin->mapFromGlobal(at);
        out += name + " " + QString::number(at.x()) + " " + QString::number(at.y()) + "\n";
    };
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(const_cast<QWidget*>(&window));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible() || all.contains(top)) continue;
        all.append(top);
        all.append(top->findChildren<QWidget*>());
    }
    for (QWidget* w : all) {
        if (w->objectName().isEmpty() || !w->isVisible()) continue;
        const bool marked =
            qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr;
        line(w->objectName(), w, marked ? QPoint(8, w->height() / 2) : w->rect().center());
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                const QPoint centre = list->visualItemRect(list->item(i)).center();
                line(w->objectName() + ":" + QString::number(i), list->viewport(), centre);
                const QString name = TVFTViewer::ItemName(list->item(i));
                if (!name.isEmpty() && !name.contains(' '))
                    line(w->objectName() + "@" + name, list->viewport(), centre);
            }
        }
    }
    QSaveFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(out.toUtf8());
        f.commit();
    }
}

}  // namespace testsupport
