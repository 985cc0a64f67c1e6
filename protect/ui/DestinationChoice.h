#pragma once
// The choice of where a job's outputs go, as the encrypt/decrypt screen's options and the
// destination form show it: a titled box with "select individually" and "specific folder" (and,
// where offered, "same folder" first), then the folder row, a browse button and the folder's name,
// and where asked a "keep structure" box under it. Made with the first choice on and the folder row
// off; the owner connects the choices and the browse button, and fits the box's layout to its page.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace protectdialogs {

struct DestinationLook {
    const char* browseName;      // the browse button's object name
    const char* browseGroupKey;  // the title its accessible name is heard with
    bool sameFolder = false;     // offer "same folder" first (RadioButton1)
    bool pathLabel = false;      // the folder's name drawn as a path, else as a plain label
    bool keepStructure = false;  // add the "keep structure" box (chkKeepStruct), hidden and off
};

struct DestinationChoice {
    QGroupBox* box;
    QRadioButton* sameFolder;  // nullptr unless asked for
    QRadioButton* individually;
    QRadioButton* specificFolder;
    QLabel* folder;
    QPushButton* browse;
    QCheckBox* keepStructure;  // nullptr unless asked for
    QVBoxLayout* layout;       // the box's own, in the order above
};

// Made in parent with the object names both screens' controls have always had.
DestinationChoice MakeDestinationChoice(QWidget* parent, const DestinationLook& look);

}  // namespace protectdialogs
