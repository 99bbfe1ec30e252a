#include "finance/receivables/titles/U_Titulo_Receber_Inconsistencias.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(ui::Component* owner)
    : TCF_DetailGrid7(owner, QStringLiteral("F_Titulo_Receber_Inconsistencias")),
      Q_Inconsistencias(&Data_Base(), "Q_Inconsistencias"),
      DS_Inconsistencias(&Q_Inconsistencias) {
    SetCaption(QStringLiteral("Detalhes Inconsistência"));
    SetClientWidth(560);
    SetClientHeight(260);
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    Q_Inconsistencias.SQL().SetText(QStringLiteral(
        "SELECT ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM\n"
        "  FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY ID_TITULO_RECEB_INCONSISTENCIA"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DS_Inconsistencias);
    auto* c = DBGrid1->Columns.Add();
    c->FieldName = QStringLiteral("MENSAGEM");
    c->Title.Caption = QStringLiteral("Inconsistência");
    c->Width = 530;
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_Titulo_Receber_Inconsistencias::FormShow(ui::Component&) {
    Q_Inconsistencias.Close();
    Q_Inconsistencias.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(Titulo);
    Q_Inconsistencias.Open();
}
