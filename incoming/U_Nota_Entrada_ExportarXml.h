#pragma once
// "Exportar XML": the stored XML of the company's incoming notes written into a local folder. For now
// only the dialog the register's inbox opens; its list and export come with the dialog's own work.

#include "core/C_DetailGrid5.h"

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_ExportarXml(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_ExportarXml"); }
};
