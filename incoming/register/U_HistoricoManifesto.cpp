/*
 * Shows the manifestation events stored for one access key, newest first, with the web service's
 * answer for the selected event in a memo below the grid. The constructor binds grid and memo to
 * one data source, so both follow the same current row. Abre sets the key, opens the query and
 * runs the form modally; the key then lives only in the query's parameter, from which B_GravaClick
 * takes it to read the rows again.
 */
#include "incoming/register/U_HistoricoManifesto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

// An event may be stored as a digit or as a two-letter code, and DECODE gives both the same text:
// '1' and 'CO' each read "Confirmação da Operação". A code not listed gives NULL, so its
// description stays blank. H.* also delivers WEBSERVICE_RETORNO, which the memo needs.
const char* const kSqlHistorico =
    "SELECT H.*,\n"
    "       DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',\n"
    "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',\n"
    "              '3', 'Desconhecimento', 'DO', 'Desconhecimento',\n"
    "              '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',\n"
    "              'X', 'Desacordo', NULL) DESCR_EVENTO\n"
    "  FROM VELDA_NFE.HISTORICO_MANIFESTO H\n"
    " WHERE H.CHAVE_ACESSO = :chave\n"
    " ORDER BY H.DATA_EVENTO DESC";

}  // namespace

TF_HistoricoManifesto::TF_HistoricoManifesto(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_HistoricoManifesto")),
      Q_Historico(&Data_Base(), "Q_Historico"),
      DS_Historico(&Q_Historico, QStringLiteral("DS_Historico")) {
    SetCaption(QStringLiteral("Histórico de Manifestação do Destinatário"));
    SetClientWidth(860);
    SetClientHeight(460);
    Q_Historico.SQL().SetText(QString::fromUtf8(kSqlHistorico));
    B_Novo->SetVisible(false);
    B_Novo->SetTag(0);
    B_Grava->SetTag(1);
    B_Sair->SetTag(2);
    B_Grava->SetCaption(QStringLiteral("&Sincronizar"));
    B_Grava->SetHint(QStringLiteral("Envia Ciencia da Operação para verificar situação da nota"));

    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetAlign(ui::alBottom);
    DBMemo1->SetHeight(130);
    DBMemo1->SetReadOnly(true);
    DBMemo1->SetMaxLength(512);
    DBMemo1->SetScrollBars(ui::ssVertical);
    // The font is copied, changed and set back as a whole, so only the typeface differs and the
    // size and colour stay as they were.
    ui::Font fixa = DBMemo1->Font();
    fixa.Name = QStringLiteral("Courier New");
    DBMemo1->SetFont(fixa);
    DBMemo1->Bind(&DS_Historico, QStringLiteral("WEBSERVICE_RETORNO"));
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alBottom);
    Panel1->SetHeight(20);
    Panel1->SetAlignment(ui::taLeftJustify);
    Panel1->SetCaption(QStringLiteral("   Retorno Web Service"));

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->OptionsData.Editing = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The column's component name is the view's name plus the field name, so two columns on the
    // same field would collide. DESCR_EVENTO is the DECODE alias; the raw EVENTO code gets no
    // column.
    for (const Coluna& c : {Coluna{"CHAVE_ACESSO", "Chave", 320}, Coluna{"DESCR_EVENTO", "Evento", 160},
                            Coluna{"DATA_EVENTO", "Data Evento", 120}, Coluna{"USUARIO", "Usuário", 90},
                            Coluna{"JUSTIFICATIVA", "Justificativa", 140}}) {
        auto* col = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") +
                                                      QString::fromLatin1(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Width = c.largura;
    }
    cxGrid1DBTableView1->DataController.SetDataSource(&DS_Historico);
}

// The rows are loaded before ShowModal, which blocks until the form closes, so nothing placed
// after it could fill the grid in time. A key without events shows an empty grid.
void TF_HistoricoManifesto::Abre(const QString& chave) {
    Q_Historico.Close();
    Q_Historico.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
    Q_Historico.Open();
    // The buttons the caller left visible, side by side.
    OrganizaBotoesBarra(*ToolBar1);
    ShowModal();
}

void TF_HistoricoManifesto::B_GravaClick(ui::Component&) {
    // The key is read as a QVariant before the query is closed and then set again, so the reload
    // does not depend on the parameter keeping its value across Close.
    const QVariant chave = Q_Historico.ParamByName(QStringLiteral("chave"))->Value();
    Q_Historico.Close();
    Q_Historico.ParamByName(QStringLiteral("chave"))->SetValue(chave);
    Q_Historico.Open();
}
