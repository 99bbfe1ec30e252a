/*
 * Shows a truck weighing beside the weights of its shipping lists (romaneios), displays the
 * difference, and lets an authorised user release a divergence. The constructor lays out the boxes
 * and binds them to queries that belong to F_Faturamento, so this form holds only the data sources
 * and no data of its own. FormShow reads those queries without opening them, works out Diferenca
 * and picks which difference box to display. The release button then passes through login,
 * permission check and justification, and a confirmed justification ends the form with mrOk.
 * Closing the form closes both queries, so they have to be opened again before the next show.
 */
#include "sales/invoicing/U_VerificaPeso.h"

#include "core/U_Login_Confirmacao.h"
#include "core/U_Verifica_Senha.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_PesagemJustificativaDivergenciaCarregamento.h"

TF_VerificaPeso* F_VerificaPeso = nullptr;

namespace {

using faturamento::Numero;

// The mask keeps at least one integer digit and always three decimals, so a zero difference still
// reads as a full figure rather than an empty caption.
QString Kg(double valor) {
    return rtl::FormatFloat(QStringLiteral("###,###,##0.000"), valor) + QStringLiteral(" kg");
}

}  // namespace

TF_VerificaPeso::TF_VerificaPeso(ui::Component* owner) : TF_Single_Form5(owner, QStringLiteral("F_VerificaPeso")) {
    SetCaption(QStringLiteral("Verificação de Pesos"));
    SetClientWidth(640);
    SetClientHeight(490);
    btnLiberarDivergencia = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnLiberarDivergencia"),
                                           QStringLiteral("Liberar Divergência"), QStringLiteral("Liberar Divergência"),
                                           ui::blGlyphTop);
    ToolBar1->Arrange();
    btnLiberarDivergencia->OnClick = [this](ui::Component& s) { btnLiberarDivergenciaClick(s); };

    data::DataSource* pesagem = nullptr;
    data::DataSource* romaneios = nullptr;
    // Without F_Faturamento both pointers stay null and Valor leaves its texts unbound, so the
    // form can still be built with blank values.
    if (F_Faturamento) {
        ds_pesagem_ = std::make_unique<data::DataSource>(F_Faturamento->Q_Pesagem, QStringLiteral("DS_Pesagem"));
        ds_peso_romaneios_ =
            std::make_unique<data::DataSource>(F_Faturamento->Q_PesoRomaneios, QStringLiteral("DS_PesoRomaneios"));
        pesagem = ds_pesagem_.get();
        romaneios = ds_peso_romaneios_.get();
    }
    // Boxes are 624 wide at left 8, which leaves 8 on each side of the 640 client width. Tops are
    // absolute with a gap of 6: the first box ends at 50 + 80 = 130 and the next starts at 136.
    // Changing one height means moving every box below it and the client height.
    auto caixa = [this](const QString& nome, const QString& titulo, int top, int altura) {
        auto* g = new ui::GroupBox(this, nome, this);
        g->SetCaption(titulo);
        g->SetBounds(8, top, 624, altura);
        return g;
    };
    gbPesagem = caixa(QStringLiteral("gbPesagem"), QStringLiteral("Pesagem"), 50, 80);
    Valor(gbPesagem, QStringLiteral("txtPesagem"), QStringLiteral("Pesagem"), pesagem,
          QStringLiteral("PESAGEM"), 0, 0, 500);  // alone on its row
    Valor(gbPesagem, QStringLiteral("txtPesoLiquidoPesagem"), QStringLiteral("Peso Líquido"), pesagem,
          QStringLiteral("PESO_LIQUIDO_PESAGEM"), 1, 0);
    Valor(gbPesagem, QStringLiteral("txtTaraPesagem"), QStringLiteral("Tara"), pesagem, QStringLiteral("TARA_PESAGEM"), 1, 1);
    Valor(gbPesagem, QStringLiteral("txtPesoBrutoPesagem"), QStringLiteral("Peso Bruto"), pesagem,
          QStringLiteral("PESO_BRUTO_PESAGEM"), 1, 2);

    // The list as "number - exit date" is wider than a value column.
    gbRomaneio = caixa(QStringLiteral("gbRomaneio"), QStringLiteral("Romaneio a Faturar"), 136, 100);
    // This box reads from the weighing query, like the one above it; only the "Romaneios da Mesma
    // Pesagem" box is bound to Q_PesoRomaneios.
    Valor(gbRomaneio, QStringLiteral("txtRomaneio"), QStringLiteral("Romaneio"), pesagem,
          QStringLiteral("ROMANEIO"), 0, 0, 500);  // alone on its row
    Valor(gbRomaneio, QStringLiteral("txtPesoLiquidoRomaneio"), QStringLiteral("Peso Líquido"), pesagem,
          QStringLiteral("PESO_LIQUIDO_ROMANEIO"), 1, 0);
    Valor(gbRomaneio, QStringLiteral("txtCaixasRomaneio"), QStringLiteral("Caixas"), pesagem,
          QStringLiteral("QTDE_CAIXAS_ROMANEIO"), 1, 1);
    Valor(gbRomaneio, QStringLiteral("txtPesoBrutoRomaneio"), QStringLiteral("Peso Bruto"), pesagem,
          QStringLiteral("PESO_BRUTO_ROMANEIO"), 1, 2);
    Valor(gbRomaneio, QStringLiteral("txtPesoGanchos"), QStringLiteral("Peso Ganchos"), pesagem,
          QStringLiteral("QUANTIDADE_GANCHO"), 2, 0);
    Valor(gbRomaneio, QStringLiteral("txtPesoPallet"), QStringLiteral("Peso Pallet"), pesagem,
          QStringLiteral("QUANTIDADE_PALLET"), 2, 1);

    gbRomaneios = caixa(QStringLiteral("gbRomaneios"), QStringLiteral("Romaneios da Mesma Pesagem"), 242, 100);
    Valor(gbRomaneios, QStringLiteral("txtPesoLiquidoRomaneios"), QStringLiteral("Peso Líquido"), romaneios,
          QStringLiteral("QUANTIDADE_PESO"), 0, 0);
    Valor(gbRomaneios, QStringLiteral("txtPesoGanchosRomaneios"), QStringLiteral("Peso Ganchos"), romaneios,
          QStringLiteral("PESO_TOTAL_GANCHO"), 0, 1);
    Valor(gbRomaneios, QStringLiteral("txtCaixasRomaneios"), QStringLiteral("Caixas"), romaneios,
          QStringLiteral("QUANTIDADE_EXPEDIDO"), 0, 2);
    Valor(gbRomaneios, QStringLiteral("txtPesoPalletRomaneios"), QStringLiteral("Peso Pallet"), romaneios,
          QStringLiteral("PESO_TOTAL_PALLET"), 1, 0);
    Valor(gbRomaneios, QStringLiteral("txtPesoBrutoRomaneios"), QStringLiteral("Peso Bruto"), romaneios,
          QStringLiteral("PESO_TOTAL_EXPEDIDO"), 1, 1);
    Valor(gbRomaneios, QStringLiteral("txtRomaneios"), QStringLiteral("Romaneios"), romaneios,
          QStringLiteral("ROMANEIO"), 2, 0, 500);  // alone on its row

    gbDiferenca = caixa(QStringLiteral("gbDiferenca"), QStringLiteral("Diferença"), 348, 60);
    lblTituloDiferenca = new ui::Label(this, QStringLiteral("lblTituloDiferenca"), gbDiferenca);
    // The caption spells out the subtraction done in FormShow, so the two have to change together.
    lblTituloDiferenca->SetCaption(QStringLiteral("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)"));
    lblTituloDiferenca->SetBounds(8, 20, 340, 16);
    lblDiferenca = new ui::Label(this, QStringLiteral("lblDiferenca"), gbDiferenca);
    lblDiferenca->SetBounds(360, 20, 200, 16);
    lblDiferenca->SetFontStyle(ui::fsBold);

    gbDiferencaLocal = caixa(QStringLiteral("gbDiferencaLocal"), QStringLiteral("Diferença"), 414, 70);
    // Builds a title with its bold value beneath it and returns the value label, the only one
    // FormShow rewrites. Columns start at 8, 213 and 418; the last ends at 608, inside the 624
    // box.
    auto diferenca = [this](const QString& nome, const QString& titulo, int coluna) {
        auto* t = new ui::Label(this, nome + QStringLiteral("Titulo"), gbDiferencaLocal);
        t->SetCaption(titulo);
        t->SetBounds(8 + coluna * 205, 20, 190, 16);
        auto* v = new ui::Label(this, nome, gbDiferencaLocal);
        v->SetBounds(8 + coluna * 205, 40, 190, 16);
        v->SetFontStyle(ui::fsBold);
        return v;
    };
    lblDiferencaCaixaria = diferenca(QStringLiteral("lblDiferencaCaixaria"), QStringLiteral("Caixaria"), 0);
    lblDiferencaTendal = diferenca(QStringLiteral("lblDiferencaTendal"), QStringLiteral("Tendal"), 1);
    lblDiferencaTotal = diferenca(QStringLiteral("lblDiferencaTotal"), QStringLiteral("Total"), 2);

    // The lambda captures nothing and tests the global at closing time, because F_Faturamento may
    // have been absent when the form was built or be gone by now.
    OnClose = [](ui::Component&, ui::TCloseAction&) {
        if (!F_Faturamento) return;
        F_Faturamento->Q_Pesagem->Close();
        F_Faturamento->Q_PesoRomaneios->Close();
    };
    Create();
}

// The global is cleared only when it points to this instance, so destroying another instance does
// not drop a reference still in use.
TF_VerificaPeso::~TF_VerificaPeso() {
    if (F_VerificaPeso == this) F_VerificaPeso = nullptr;
}

// Places a title and its bound text on a grid of 205 by 26 pixels inside the box. Row 1, column 1
// puts the title at x 213, y 44 and the value at x 305. A value 500 wide in column 0 runs from 100
// to 600, across the other columns, so it needs a row to itself. A null source skips the binding.
ui::DBText* TF_VerificaPeso::Valor(ui::GroupBox* caixa, const QString& nome, const QString& titulo,
                                   data::DataSource* fonte, const QString& campo, int linha, int coluna,
                                   int largura) {
    auto* rotulo = new ui::Label(this, nome + QStringLiteral("Titulo"), caixa);
    rotulo->SetCaption(titulo);
    rotulo->SetBounds(8 + coluna * 205, 18 + linha * 26, 90, 16);
    auto* texto = new ui::DBText(this, nome, caixa);
    if (fonte) texto->Bind(fonte, campo);
    texto->SetBounds(100 + coluna * 205, 18 + linha * 26, largura, 16);
    return texto;
}

void TF_VerificaPeso::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    if (!F_Faturamento) return;
    data::Query& pesagem = *F_Faturamento->Q_Pesagem;
    // Positive when the scale shows more than the lists add up to: 12500 net against 12350 shipped
    // gives 150. The value is kept in Diferenca because the release step hands it to the
    // justification.
    Diferenca = Numero(pesagem, QStringLiteral("PESO_LIQUIDO_PESAGEM")) -
                Numero(*F_Faturamento->Q_PesoRomaneios, QStringLiteral("PESO_TOTAL_EXPEDIDO"));
    lblDiferenca->SetCaption(Kg(Diferenca));
    // A value of 1 switches to the box with three differences, which come ready-made from the
    // weighing query instead of being computed here.
    const bool local = Numero(pesagem, QStringLiteral("PESAGEM_LOCAL_EMBARQUE")) == 1;
    gbDiferencaLocal->SetVisible(local);
    gbDiferenca->SetVisible(!local);
    if (local) {
        lblDiferencaCaixaria->SetCaption(Kg(Numero(pesagem, QStringLiteral("DIFERENCA_PESO_CAIXARIA"))));
        lblDiferencaTendal->SetCaption(Kg(Numero(pesagem, QStringLiteral("DIFERENCA_PESO_TENDAL"))));
        lblDiferencaTotal->SetCaption(Kg(Numero(pesagem, QStringLiteral("DIFERENCA_PESO"))));
        // The local box takes the place of the hidden one, so no gap is left in the stack.
        gbDiferencaLocal->SetTop(gbDiferenca->Top());
    }
    // Removes the height of the hidden box: 490 - 60 = 430 in the local case, 490 - 70 = 420
    // otherwise. Either way 12 pixels remain below the visible box.
    SetClientHeight(ClientHeight() - (local ? gbDiferenca->Height() : gbDiferencaLocal->Height()));
}

// Each refusal along the way (login not completed, permission missing, justification not
// confirmed) leaves the modal result untouched; only the full path sets it.
void TF_VerificaPeso::btnLiberarDivergenciaClick(ui::Component&) {
    auto* login = new TF_Verifica_Senha(&ui::Application::Instance());
    // The guard frees the login form on every exit, early returns and exceptions included. It also
    // keeps the form alive after ShowModal, when Conectou and Usuario are read.
    struct LiberaLogin {
        TF_Verifica_Senha* f;
        ~LiberaLogin() { f->Free(); }
    } liberaLogin{login};
    login->ShowModal();
    if (!login->Conectou) return;
    const QString usuario = login->Usuario->Text();
    // The permission is checked for the user name given in this login, and the same name is
    // recorded in the justification.
    if (!PermissaoFuncionario(QStringLiteral("LIBERA_CARREGAMENTO_DIVERGENTE"), usuario)) {
        ui::MessageDlg(QStringLiteral("Usuário sem permissão para Liberar Divergência de Peso!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    data::Query& romaneios = *F_Faturamento->Q_PesoRomaneios;
    data::Query& frota = *F_Faturamento->Q_PesoTipoFrota;
    data::Query& pesagem = *F_Faturamento->Q_Pesagem;
    // Reopened so that the total and the list passed on below are read afresh rather than taken
    // from when the form was shown.
    romaneios.Close();
    romaneios.Open();
    frota.Close();
    // The parameter is set between Close and Open so that the query runs for the weighing on
    // display.
    frota.ParamByName(QStringLiteral("ID_PESAGEM"))->SetValue(pesagem.FieldByName(QStringLiteral("ID_PESAGEM"))->Value());
    frota.Open();

    auto* justificativa = new TF_PesagemJustificativaDivergenciaCarregamento(&ui::Application::Instance());
    struct LiberaJustificativa {
        TF_PesagemJustificativaDivergenciaCarregamento* f;
        ~LiberaJustificativa() { f->Free(); }
    } liberaJustificativa{justificativa};
    TDadosJustificativa& d = justificativa->dadosJustificativa;
    d.codigoEmpresa = Numero(*F_Faturamento->Q_Romaneio, QStringLiteral("CODIGO_EMPRESA"));
    d.tipo = u'P';
    d.idPesagem = Numero(pesagem, QStringLiteral("ID_PESAGEM"));
    d.pesagem1 = Numero(pesagem, QStringLiteral("PESO_LIQUIDO_PESAGEM"));
    d.pesagem2 = Numero(romaneios, QStringLiteral("PESO_TOTAL_EXPEDIDO"));
    d.diferenca = Diferenca;
    // With no rows the list is passed as a null string, without touching the field.
    d.romaneio = romaneios.IsEmpty() ? QString() : romaneios.FieldByName(QStringLiteral("ROMANEIO"))->AsString();
    // Both limits come from the same source: the fleet-type row for this weighing if there is one,
    // otherwise Q_Parametros. A maximum from one is never paired with a minimum from the other.
    if (!frota.IsEmpty()) {
        d.limiteMaior = Numero(frota, QStringLiteral("PESO_MAXIMO_FROTA_BALANCAO"));
        d.limiteMenor = Numero(frota, QStringLiteral("PESO_MINIMO_FROTA_BALANCAO"));
    } else {
        d.limiteMaior = Numero(*F_Faturamento->Q_Parametros, QStringLiteral("PESO_MAXIMO_BALANCAO"));
        d.limiteMenor = Numero(*F_Faturamento->Q_Parametros, QStringLiteral("PESO_MINIMO_BALANCAO"));
    }
    d.usuario = usuario;
    d.strMensagem = QStringLiteral("\"Diferença de peso maior que o limite permitido\"");
    // The caller sees mrOk only after the justification was confirmed, so that result can be taken
    // as the release.
    if (justificativa->ShowModal() == ui::mrOk) SetModalResult(ui::mrOk);
}
