#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Faturamento_Impressao_Parametros")) {
    SetCaption(QStringLiteral("Impressão"));
    SetClientWidth(430);
    SetClientHeight(300);
    auto rotulo = [this](const QString& nome, const QString& texto, int left, int top) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        // As wide as its caption, so it runs into no neighbour.
        l->SetBounds(left, top, l->Width(), 16);
        return l;
    };
    auto numero = [this](const QString& nome, int left, int top, int width) {
        auto* e = new ui::CurrencyEdit(this, nome, this);
        e->SetBounds(left, top, width, 24);
        e->SetDecimals(0);
        return e;
    };
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Romaneio Inicial"), 12, 48);
    Romaneio_Inicial = numero(QStringLiteral("Romaneio_Inicial"), 12, 66, 120);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Romaneio Final"), 150, 48);
    Romaneio_Final = numero(QStringLiteral("Romaneio_Final"), 150, 66, 120);
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Nro. 1º Boleto"), 12, 98);
    boleto_1 = numero(QStringLiteral("boleto_1"), 12, 116, 120);
    boleto_1->SetDisplayFormat(QStringLiteral("#,#"));
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Confirma Nro. 1º Boleto"), 150, 98);
    boleto_2 = numero(QStringLiteral("boleto_2"), 150, 116, 120);
    boleto_2->SetDisplayFormat(QStringLiteral("#,#"));
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Banco"), 12, 148);
    CurrencyEdit1 = numero(QStringLiteral("CurrencyEdit1"), 12, 166, 80);
    b_banco = new ui::SpeedButton(this, QStringLiteral("b_banco"), this);
    b_banco->SetBounds(94, 166, 24, 24);
    b_banco->SetCaption(QStringLiteral("..."));
    b_banco->SetHint(QStringLiteral("Pesquisa Bancos"));
    b_banco->SetShowHint(true);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("<Todos>"), 124, 170);
    Label5->SetWidth(290);
    rgTipoImpressao = new ui::RadioGroup(this, QStringLiteral("rgTipoImpressao"), this);
    rgTipoImpressao->SetCaption(QStringLiteral("Tipo de Impressão"));
    rgTipoImpressao->SetItems({QStringLiteral("&Matricial"), QStringLiteral("&Laser")});
    rgTipoImpressao->SetColumns(2);
    rgTipoImpressao->SetItemIndex(0);
    rgTipoImpressao->SetBounds(12, 200, 258, 44);
    Label7 = rotulo(QStringLiteral("Label7"), QStringLiteral("Data Base"), 290, 200);
    edtDataBase = new ui::DateEdit(this, QStringLiteral("edtDataBase"), this);
    edtDataBase->SetBounds(290, 218, 110, 24);
    edtDataBase->SetEnabled(false);

    rgTipoImpressao->OnClick = [this](ui::Component& s) { rgTipoImpressaoClick(s); };
    CurrencyEdit1->OnExit = [this](ui::Component& s) { CurrencyEdit1Exit(s); };
    CurrencyEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) b_banco->Click();
    };
    b_banco->OnClick = [this](ui::Component& s) { b_bancoClick(s); };
    Romaneio_Final->OnExit = [this](ui::Component& s) { Romaneio_FinalExit(s); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_Faturamento_Impressao_Parametros::FormShow(ui::Component&) {
    Romaneio_Inicial->SetValue(0);
    Romaneio_Final->SetValue(0);
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    CurrencyEdit1->SetValue(0);
    Label5->SetCaption(QStringLiteral("<Todos>"));
    if (Romaneio_Inicial->CanFocus()) Romaneio_Inicial->SetFocus();
    rgTipoImpressaoClick(*rgTipoImpressao);
}

void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(ui::Component&) {
    const bool matricial = rgTipoImpressao->ItemIndex() != 1;
    Metodo_Impressao = matricial ? QStringLiteral("M") : QStringLiteral("L");
    for (ui::CurrencyEdit* e : {boleto_1, boleto_2}) {
        e->SetEnabled(matricial);
        e->SetColor(matricial ? ui::clWindow : ui::clMenu);
    }
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(ui::Component&) {
    if (CurrencyEdit1->Value() != 0)
        Label5->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                           QStringLiteral("CODIGO_BANCO"), CurrencyEdit1->Value())
                               .toString());
    else
        Label5->SetCaption(QStringLiteral("<Todos>"));
}

void TF_Faturamento_Impressao_Parametros::b_bancoClick(ui::Component&) {
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().Clear();
    F_PesquisaGlobal->Query->SQL().Add(QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VELDA_FIN.BANCO "
                                                      "WHERE NOME LIKE :WordSearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    QVariant resultado;
    F_PesquisaGlobal->Open(resultado);
    if (!resultado.isValid()) return;
    CurrencyEdit1->SetValue(resultado.toDouble());
    CurrencyEdit1Exit(*CurrencyEdit1);
}

void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(ui::Component&) {
    data::Query q(&Data_Base(), QStringLiteral("Q_IndiceRomaneios"));
    q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.TABELA_PRECO T "
        "ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO WHERE P.SEQUENCIAL_ROMANEIO BETWEEN :INICIAL AND "
        ":FINAL AND NVL(T.CODIGO_INDICE, 0) <> 1"));
    q.ParamByName(QStringLiteral("INICIAL"))->SetAsFloat(Romaneio_Inicial->Value());
    q.ParamByName(QStringLiteral("FINAL"))->SetAsFloat(Romaneio_Final->Value());
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
        edtDataBase->SetEnabled(true);
        edtDataBase->SetDate(DataHoraServidor().date());
    } else {
        edtDataBase->SetEnabled(false);
    }
}

void TF_Faturamento_Impressao_Parametros::B_OKClick(ui::Component&) {
    auto recusa = [](const QString& texto, ui::TMsgDlgType tipo, ui::Control* foco) {
        ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
        if (foco && foco->CanFocus()) foco->SetFocus();
        rtl::Abort();
    };
    if (Romaneio_Inicial->Value() == 0 || Romaneio_Final->Value() == 0)
        recusa(QStringLiteral("Romaneio inicial e/ou final deve ser maior que ZERO !"), ui::mtError, Romaneio_Inicial);
    if (Romaneio_Inicial->Value() > Romaneio_Final->Value())
        recusa(QStringLiteral("Romaneio inicial não pode ser maior que o final !"), ui::mtError, Romaneio_Inicial);
    if (boleto_1->Visible()) {
        if (boleto_1->Value() == 0 && Metodo_Impressao == QLatin1String("M"))
            recusa(QStringLiteral("Digite o número do primeiro boleto!"), ui::mtError, boleto_1);
        if (boleto_1->Value() != boleto_2->Value()) {
            boleto_1->SetValue(0);
            boleto_2->SetValue(0);
            recusa(QStringLiteral("Número do boleto não confere! Digite novamente!"), ui::mtWarning, boleto_1);
        }
    }
    if (CurrencyEdit1->Value() == 0 && Metodo_Impressao == QLatin1String("L"))
        recusa(QStringLiteral("Na Impressão a Laser não é permitido o banco 0!"), ui::mtError, CurrencyEdit1);
    Banco = CurrencyEdit1->Value();
    SetModalResult(ui::mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(ui::Component&) {
    SetModalResult(ui::mrCancel);
}
