#include "sales/invoicing/U_FaturamentoAntecipadoContainer.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_FaturamentoAntecipadoContainer")) {
    SetCaption(QStringLiteral("Faturamento Antecipado"));
    SetClientWidth(520);
    SetClientHeight(230);
    B_Confirma = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Confirmar Faturamento Antecipado"), ui::blGlyphTop);
    ToolBar1->Arrange();
    txtEmpresa = new ui::DBText(this, QStringLiteral("txtEmpresa"), this);
    txtEmpresa->SetBounds(12, 50, 480, 18);
    txtEmpresa->SetFontStyle(ui::fsBold);
    if (F_Faturamento) txtEmpresa->Bind(F_Faturamento->DS_Empresa, QStringLiteral("RAZAO_SOCIAL"));
    ckbPeriodo = new ui::CheckBox(this, QStringLiteral("ckbPeriodo"), this);
    ckbPeriodo->SetCaption(QStringLiteral("Período"));
    ckbPeriodo->SetBounds(12, 80, 80, 20);
    edtDataInicial = new ui::DateEdit(this, QStringLiteral("edtDataInicial"), this);
    edtDataInicial->SetBounds(96, 78, 100, 24);
    edtDataFinal = new ui::DateEdit(this, QStringLiteral("edtDataFinal"), this);
    edtDataFinal->SetBounds(206, 78, 100, 24);
    auto* rotulo = new ui::Label(this, QStringLiteral("lblNotaFiscal"), this);
    rotulo->SetCaption(QStringLiteral("Nota Fiscal"));
    rotulo->SetBounds(12, 116, 80, 16);
    edtNotaFiscal = new ui::Edit(this, QStringLiteral("edtNotaFiscal"), this);
    edtNotaFiscal->SetBounds(12, 134, 110, 24);
    btnNotaFiscal = new ui::SpeedButton(this, QStringLiteral("btnNotaFiscal"), this);
    btnNotaFiscal->SetBounds(124, 134, 24, 24);
    btnNotaFiscal->SetCaption(QStringLiteral("..."));
    txtNotaFiscal = new ui::Label(this, QStringLiteral("txtNotaFiscal"), this);
    txtNotaFiscal->SetBounds(156, 138, 340, 16);
    ckbPeriodo->SetChecked(true);

    B_Confirma->OnClick = [this](ui::Component& s) { B_ConfirmaClick(s); };
    ckbPeriodo->OnClick = [this](ui::Component& s) { ckbPeriodoClick(s); };
    btnNotaFiscal->OnClick = [this](ui::Component& s) { btnNotaFiscalClick(s); };
    edtNotaFiscal->OnExit = [this](ui::Component&) { NotaFiscalExit(false); };
    edtNotaFiscal->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) btnNotaFiscal->Click();
    };
}

void TF_FaturamentoAntecipadoContainer::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    SequencialNotaFiscalAntecipada = 0;
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(ui::Component& sender) {
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(sender);
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmaClick(ui::Component&) {
    SetModalResult(ui::mrOk);
}

void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick(ui::Component&) {
    const bool periodo = ckbPeriodo->Checked();
    for (ui::DateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->SetReadOnly(!periodo);
        d->SetColor(periodo ? ui::clWindow : ui::clBtnFace);
        if (!periodo) d->Clear();
    }
}

// The notes issued in advance that a list's customers may take: authorised, or typed in contingency;
// not yet used by an order, and not of a container order.
QString TF_FaturamentoAntecipadoContainer::NotasElegiveis() const {
    return QStringLiteral(
        "FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "WHERE (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1)) "
        "AND NS.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM VELDA_VEN.PEDIDO P "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO) "
        "AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL "
        "AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.CONTAINER C WHERE C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)");
}

void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(ui::Component&) {
    if (!btnNotaFiscal->Enabled()) return;
    if (ckbPeriodo->Checked() && (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty())) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor "
                                      "verifique."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (edtDataInicial->CanFocus()) edtDataInicial->SetFocus();
        return;
    }
    // The lookup takes its SQL as text: the list and the dates go in as numbers and date literals
    // built here, never as typed text.
    const qint64 romaneio =
        F_Faturamento ? qint64(F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()) : 0;
    QString sql = QStringLiteral("SELECT NS.ROWID, NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\" ") +
                  NotasElegiveis();
    sql.replace(QStringLiteral(":ROMANEIO"), QString::number(romaneio));
    if (!edtDataInicial->IsEmpty() && !edtDataFinal->IsEmpty())
        sql += QStringLiteral(" AND NS.DATA_SAIDA BETWEEN TO_DATE('%1', 'DD/MM/YYYY') AND TO_DATE('%2', 'DD/MM/YYYY')")
                   .arg(edtDataInicial->Date().toString(QStringLiteral("dd/MM/yyyy")),
                        edtDataFinal->Date().toString(QStringLiteral("dd/MM/yyyy")));
    sql += QStringLiteral(" ORDER BY NS.DATA_SAIDA DESC");
    QVariant linha;
    F_PesquisaGlobal5->Open(sql, 1, linha, QString(), pgWordSearch, 3, 2);
    if (!linha.isValid()) return;
    SequencialNotaFiscalAntecipada =
        BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                        QStringLiteral("ROWID"), linha)
            .toDouble();
    NotaFiscalExit(true);
}

void TF_FaturamentoAntecipadoContainer::NotaFiscalExit(bool doBotao) {
    data::Query q(&Data_Base(), QStringLiteral("Q_NotaAntecipada"));
    q.SQL().Add(QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.NOTA_SAIDA || '-' || "
                               "TO_CHAR(NS.DATA_SAIDA, 'DD/MM/YYYY') DESCRICAO ") +
                NotasElegiveis() +
                (doBotao ? QStringLiteral(" AND NS.SEQUENCIAL_NOTA_SAIDA = :CHAVE")
                         : QStringLiteral(" AND NS.NOTA_SAIDA = :CHAVE")));
    q.ParamByName(QStringLiteral("ROMANEIO"))
        ->SetValue(F_Faturamento ? F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value()
                                 : QVariant());
    if (doBotao)
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(SequencialNotaFiscalAntecipada);
    else
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(edtNotaFiscal->Text().trimmed());
    q.Open();
    if (!q.IsEmpty()) {
        edtNotaFiscal->SetText(q.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString());
        SequencialNotaFiscalAntecipada = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        txtNotaFiscal->SetCaption(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        return;
    }
    SequencialNotaFiscalAntecipada = 0;
    edtNotaFiscal->Clear();
    txtNotaFiscal->SetCaption(QString());
    ui::MessageDlg(QStringLiteral("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."), ui::mtWarning,
                   ui::MsgDlgButtons{ui::mbOK});
}
