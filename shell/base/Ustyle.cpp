#include "shell/base/Ustyle.h"

#include <QApplication>
#include <QFile>

QString LoadStyleSheet() {
    QFile file(QStringLiteral(":/style/velmorant.qss"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void ApplyStyleSheet() {
    if (auto* app = qobject_cast<QApplication*>(QApplication::instance()))
        app->setStyleSheet(LoadStyleSheet());
}
