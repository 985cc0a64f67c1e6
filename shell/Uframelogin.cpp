#include "shell/Uframelogin.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TframeLogin::TframeLogin(QWidget* parent) : QWidget(parent) {
    setObjectName("frameLogin");
    auto* logo = new QLabel(this);
    logo->setObjectName("imgLoginLogo");
    logo->setPixmap(
        QPixmap(":/img/logo.png").scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(QStringLiteral("VELMORANT"), this);
    name->setObjectName("lblLoginProduct");
    name->setAlignment(Qt::AlignCenter);
    name->setProperty("styleLookup", "productlabelstyle");
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addStretch();
}

void TframeLogin::Reset() {}
