#include "shell/ProfilePicture.h"

#include <QImageReader>

#include "ui/Dialogs.h"
#include "ui/Ucommon.h"
#include "ui/Ulang.h"

namespace {

// Pictures bigger than this are refused before they are decoded (a crafted header could ask for
// gigabytes).
constexpr int kMaxDecodedSide = 12000;
constexpr int kAllocationLimitMb = 256;

}  // namespace

std::optional<QImage> PrepareProfilePicture(const QImage& source) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) return std::nullopt;
    QImage scaled = source;
    if (source.width() > kProfilePictureMaxSide || source.height() > kProfilePictureMaxSide)
        scaled = source.scaled(kProfilePictureMaxSide, kProfilePictureMaxSide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    QImage jpeg;
    if (ReencodeAsJpeg(jpeg, scaled) != 0 || jpeg.isNull()) return std::nullopt;
    return jpeg;
}

QImage LoadPictureFile(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxDecodedSide || size.height() > kMaxDecodedSide)) return {};
    reader.setAutoTransform(true);
    return reader.read();
}

QString OpenPictureDialog(QWidget* owner) {
    return dialogs::AskFile(
        owner,
        {dialogs::Kind::kOpenFile, lang::Translate(QStringLiteral(":open_file_title:")),
         lang::Translate(QStringLiteral(":image_files:")) + QStringLiteral(" (*.jpg *.jpeg *.bmp *.png)"),
         QString()});
}
