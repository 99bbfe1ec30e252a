#pragma once
// TF_MultiCTe ("Multi CTe"): the loading list handed to the outside transport-management service. A
// stand-in until the freight subsystem's screen is built: it takes the list the invoicing screen gives it
// and remembers the lists it was opened for.

#include <QList>

#include "core/C_Single_Form5.h"

class TF_MultiCTe : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MultiCTe(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_MultiCTe"); }

    // The load; the opener sets it before showing the screen.
    double SequencialRomaneio = 0;

    void FormShow(ui::Component& sender) override;
    // The loads the screen was shown for, in order.
    static QList<double>& Abertos();
};
