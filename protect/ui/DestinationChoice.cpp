#include "protect/ui/DestinationChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStyle>

#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/Ulang.h"

namespace protectdialogs {

namespace {

QRadioButton* Choice(QGroupBox* box, QButtonGroup* group, const char* name, const char* key) {
    auto* button = new QRadioButton(box);
    button->setObjectName(name);
    lang::SetLangText(button, key);
    group->addButton(button);
    return button;
}

}  // namespace

DestinationChoice MakeDestinationChoice(QWidget* parent, const DestinationLook& look) {
    DestinationChoice c{};
    c.box = new QGroupBox(parent);
    c.box->setObjectName("GroupBox1");
    lang::SetLangText(c.box, ":file_destiny_settings:");
    auto* group = new QButtonGroup(c.box);
    group->setObjectName("groupDestinyFile");
    if (look.sameFolder) c.sameFolder = Choice(c.box, group, "RadioButton1", ":save_in_same_folder:");
    c.individually = Choice(c.box, group, "rbSeleccionIndividual", ":select_individually:");
    c.specificFolder = Choice(c.box, group, "rbCarpetaEspecifica", ":specific_folder:");
    (c.sameFolder != nullptr ? c.sameFolder : c.individually)->setChecked(true);

    if (look.pathLabel) {
        c.folder = forms::PathLabel(c.box, "lblFolder", ":unselected_folder:");
    } else {
        c.folder = new QLabel(c.box);
        c.folder->setObjectName("lblFolder");
        lang::SetLangText(c.folder, ":unselected_folder:");
    }
    c.folder->setEnabled(false);
    c.browse =
        forms::IconButton(c.box, look.browseName, "folder-open", QStyle::SP_DirOpenIcon, ":select_files:");
    ui::SetGroupedLangName(c.browse, ":select_folder:", look.browseGroupKey);
    c.browse->setEnabled(false);
    if (look.keepStructure) {
        c.keepStructure = new QCheckBox(c.box);
        c.keepStructure->setObjectName("chkKeepStruct");
        lang::SetLangText(c.keepStructure, ":keep_struct:");
        c.keepStructure->setEnabled(false);
        c.keepStructure->hide();
    }

    c.layout = new QVBoxLayout(c.box);
    for (QAbstractButton* b : group->buttons()) c.layout->addWidget(b);
    auto* folderRow = new QHBoxLayout;
    folderRow->addSpacing(22);
    folderRow->addWidget(c.browse);
    folderRow->addWidget(c.folder, 1);
    c.layout->addLayout(folderRow);
    if (c.keepStructure != nullptr) c.layout->addWidget(c.keepStructure);
    return c;
}

}  // namespace protectdialogs
