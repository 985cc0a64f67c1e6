#pragma once
// The profile picture: read from a file or taken with the camera, then made small enough for the
// service before it is sent: a large picture makes every later session start fail, so every path goes
// through PrepareProfilePicture.
#include <QImage>
#include <QString>
#include <optional>

class QWidget;

constexpr int kProfilePictureMaxSide = 512;

// The picture scaled down (never up) to at most 512 pixels on its longer side, then re-encoded as
// JPEG and decoded again. nullopt for a null picture or one that cannot be encoded.
std::optional<QImage> PrepareProfilePicture(const QImage& source);

// Reads a picture file; a null image when it is missing, not a picture, or too large to decode.
QImage LoadPictureFile(const QString& path);

// The open dialog for pictures (JPEG, BMP, PNG), a dialogs::AskFile (tests answer it through
// dialogs::ScriptedAnswers); the chosen file, or "" when cancelled. GUI thread.
QString OpenPictureDialog(QWidget* owner);
