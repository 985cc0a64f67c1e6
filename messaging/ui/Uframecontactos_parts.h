#pragma once
// What the chat screen's source files share beyond the screen's own header.
#include <QImage>
#include <QString>

namespace contactos {

// The picture of a contact without one: the first letter on a colour taken from the name.
QImage InitialsPicture(const QString& nick, const QString& name);

}  // namespace contactos
