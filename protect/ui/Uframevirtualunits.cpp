#include "protect/ui/Uframevirtualunits.h"

TframeVirtualUnits::TframeVirtualUnits(QWidget* parent) : QWidget(parent) {
    setObjectName("frameVirtualUnits");
}

void TframeVirtualUnits::ShowVUList() {}
