#pragma once
// TframeSteganography: hides one file inside a BMP picture, or takes it back out, under the own DNA
// or an independent one from a ".dna" file (which the screen can create, in hide mode). A picture of
// another format is converted to BMP after a question. The picture must be large enough: 80,000
// bytes plus 24 per byte of the file when the two are chosen, 50,000 plus 24 per byte when the
// hiding runs. The engine runs synchronously on the GUI thread; every message goes through the
// host's message overlay.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>

class ScreenHost;

class TframeSteganography : public QWidget {
    Q_OBJECT
  public:
    // The host stays for the screen's lifetime.
    explicit TframeSteganography(ScreenHost& host, QWidget* parent = nullptr);

    void SetHideMode();
    void SetExtractMode();

    // --- handlers ---
    void rbDNAOtherChange();
    void btnExaminarDNAClick();
    void btnNewDNAClick();
    void btnSearchImgClick();
    void btnSearchFileClick();
    void btnEsteOperarClick();

    // The choices ("" when none).
    QString ImagePath() const { return imagePath_; }
    QString FilePath() const { return filePath_; }
    QString ChosenDnaPath() const { return lblPathDNA->toolTip(); }

    // Capacity rules (whole file sizes in bytes).
    static constexpr int64_t kChoiceReserve = 80000;
    static constexpr int64_t kRunReserve = 50000;
    static constexpr int64_t kBytesPerByte = 24;

    QPixmap defaultPreview;
    uint8_t hideMode = 1;  // 1 hide, 0 extract

    QGroupBox* gbOwner;
    QRadioButton* rbYo;
    QRadioButton* rbDNAOther;
    QPushButton* btnExaminarDNA;
    QPushButton* btnNewDNA;
    QLabel* lblPathDNA;
    QLabel* imgPreview;
    QPushButton* btnEsteOperar;
    QFrame* Layout1;
    QLabel* Label14;
    QLabel* lblImageFile;
    QPushButton* btnSearchImg;
    QPushButton* btnSearchFile;
    QLabel* lblFile;
    QLabel* Label15;

  private:
    void SetImage(const QString& path);
    void SetFile(const QString& path);
    void ShowPreview(const QPixmap& picture);
    void ResetChoices();
    void ShowMessage(const QString& text);
    // The picture as a BMP under a free name beside it; the original is removed only once the copy
    // is complete and is another file. "" when the copy could not be made.
    QString ConvertToBmp(const QString& path, const QImage& picture);

    ScreenHost& host_;
    QString imagePath_;
    QString filePath_;
};
