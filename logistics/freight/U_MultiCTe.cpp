#include "logistics/freight/U_MultiCTe.h"

TF_MultiCTe::TF_MultiCTe(ui::Component* owner) : TF_Single_Form5(owner, QStringLiteral("F_MultiCTe")) {
    SetCaption(QStringLiteral("Multi CTe"));
    Create();
}

QList<double>& TF_MultiCTe::Abertos() {
    static QList<double> abertos;
    return abertos;
}

void TF_MultiCTe::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    Abertos() << SequencialRomaneio;
}
