/*
 * Gives the export dialog its caption and a 700 by 420 client area.
 */
#include "incoming/U_Nota_Entrada_ExportarXml.h"

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_Entrada_ExportarXml")) {
    SetCaption(QStringLiteral("Exportar XML"));
    SetClientWidth(700);
    SetClientHeight(420);
}
