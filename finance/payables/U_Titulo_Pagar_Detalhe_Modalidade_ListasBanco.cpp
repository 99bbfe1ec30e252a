// The banks whose formas de lançamento come from the database (Banrisul, Safra, Sofisa, Sicoob): their tabs,
// the sub-tab and controls each code shows, what a new row loses or receives when its code changes family,
// the clearing chambers and the FGTS boxes. One table per bank, read by the same rules.

#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

// One constant of this type describes a bank, and two routines read it: MostraFormaLancamentoBanco
// shows what a row's code calls for, and PreparaNovaModalidadeBanco clears and fills a row being
// inserted. Both take the code from MODALIDADE_PAGAMENTO and test it against the families in
// order, the first list that holds it deciding, so a code should sit in one family per bank. What
// differs beyond the lists is handled by tests on banco inside those routines.
struct TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBanco {
    int banco;
    // Appended to control names at run time, for example "edtAgencia" + "Banrisul". It has to
    // match the ending given when the controls were created, capitals included, or the lookups
    // find nothing.
    const char* sufixo;
    // Object name of the favoured-party panel. It is looked up by this text and used without a
    // null test, so it must equal the name passed to Favorecido for the same bank.
    const char* painelFavorecido;
    // The families of the shown sub-tab, as lists of codes ("" none), and their sub-tabs.
    const char* credito;
    const char* boletos;
    const char* contas;
    const char* tributos;
    const char* pix;
    const char* subCredito;
    const char* subBoletos;
    const char* subContas;
    const char* subTributos;
    const char* subPix;
    // A new row: its credit family, the credit codes after which the barcode layout stays, and the credit
    // codes whose clearing chamber is fixed.
    const char* creditoNova;
    // Compared with the code the new row had before, not with its present one.
    const char* mantemLeiaute;
    // Within this list 03 takes chamber 700 and the other codes take 018. Banks 41 and 422 have
    // their own chamber rules when a row is shown.
    const char* camaraFixa;
};

namespace {

using Regras = TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBanco;

// A code is in a list when the list's text holds it; an empty code is in none.
bool Em(const QString& codigo, const char* lista) {
    // This is a text search, not a comparison of list items: "03" is found in "01, 03, 05", but so
    // would "3" be. It holds as long as no code is a fragment of another or of the separators. A
    // null list counts as empty because it is tested before the search.
    return !codigo.isEmpty() && lista && QLatin1String(lista).contains(codigo);
}

// Accepts null, so callers can pass the result of Linha() directly. Browsing a row gives false,
// which keeps the display routines from writing to it.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

// The column groups below are what a row loses when its code moves to another family. A new column
// that belongs to one family must be added to its group, or its old value stays in the row after
// the change.
constexpr const char* kBoleto[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                   "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                   "DATA_PAGAMENTO_BOLETO"};
constexpr const char* kFgts[] = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"};
constexpr const char* kTributo[] = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE",
                                    "ID_CONTRIBUINTE",        "NOME_CONTRIBUINTE",         "EXERCICIO",
                                    "VALOR_OUTRAS_ENTIDADES"};
constexpr const char* kGps[] = {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                "ID_PARAMETRO_PAGAMENTO_INSS"};
constexpr const char* kEscolhasCredito[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                            "INDICATIVO_FORMA_PAGAMENTO"};
constexpr const char* kContaFavorecido[] = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                            "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// Shares the typed line and the two dates with kBoleto but adds PIX_QRCODE and leaves out
// CODIGO_BARRA_BOLETO, so neither group can stand in for the other.
constexpr const char* kPixDigitavel[] = {"PIX_QRCODE",
                                         "LINHA_DIGITAVEL_BLOCO1",
                                         "LINHA_DIGITAVEL_BLOCO2",
                                         "LINHA_DIGITAVEL_BLOCO3",
                                         "LINHA_DIGITAVEL_BLOCO4",
                                         "DATA_VENCIMENTO_BOLETO",
                                         "DATA_PAGAMENTO_BOLETO"};

// Taking the array by reference lets the compiler deduce its length, so a group can grow without a
// count to maintain. Columns the query does not have are skipped, which lets one group serve
// whatever fields are present.
template <std::size_t N>
void Limpa(data::Query* t, const char* const (&colunas)[N]) {
    for (const char* c : colunas)
        if (data::Field* f = t->FindField(QLatin1String(c))) f->Clear();
}

// The same clearing for a braced list written at the call, used for one or two columns that form
// no named group.
void Limpa(data::Query* t, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        if (data::Field* f = t->FindField(QLatin1String(c))) f->Clear();
}

// Unlike Limpa, this expects the column to exist, since the field is used without a test. Writing
// also needs the row to be in edit or insert, which the callers check first.
void Define(data::Query* t, const char* coluna, const char* valor) {
    t->FieldByName(QLatin1String(coluna))->SetAsString(QLatin1String(valor));
}

// Null and an empty string both count as blank, so a default is given in either case.
bool Vazio(data::Query* t, const char* coluna) {
    const data::Field* f = t->FieldByName(QLatin1String(coluna));
    return f->IsNull() || f->AsString().isEmpty();
}

// The values are matched to the members by position, so a member added or moved in RegrasBanco
// must be moved in all four tables. A family the bank lacks has an empty list, and its empty
// sub-tab name is then not reached. Code 45 is a credit here, while for Sofisa it belongs to the
// PIX family.
const Regras kBanrisul{41,
                       "Banrisul",
                       "PnlBanrisulFavorecido",
                       "01, 03, 05, 10, 41, 43, 45",
                       "20, 30, 31",
                       "11",
                       "16, 17, 18",
                       "",
                       "tabBanrisulContaCorrente",
                       "tabBanrisulTT",
                       "tabBanrisulContasTributosComCodigoBarras",
                       "tabBanrisulTributo",
                       "",
                       "01, 03, 10, 41, 43, 45",
                       "01, 10, 03, 41, 43, 45",
                       "03, 41, 43, 10"};
// Safra uses letter codes and has credits and bank slips alone. The last two lists can stay empty
// because its credit branches finish without consulting them.
const Regras kSafra{422,
                    "Safra",
                    "PnlSafraFavorecido",
                    "CC, DOC, TED, CHQ",
                    "CAB, COB",
                    "",
                    "",
                    "",
                    "tabSafraContaCorrente",
                    "tabSafraTitulo",
                    "",
                    "",
                    "",
                    "CC, DOC, TED, CHQ",
                    "",
                    ""};
// The one table with a PIX family, which is why the PIX branches can name Sofisa's controls
// directly. Codes 19 to 27 extend the taxes beyond the three that Banrisul and Sicoob have.
const Regras kSofisa{637,
                     "Sofisa",
                     "pnlSofisaFavorecido",
                     "01, 03, 04, 05, 41, 43, 44, 50, 70",
                     "30, 31",
                     "11",
                     "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
                     "45, 47",
                     "tabSofisaContaCorrente",
                     "tabSofisaTT",
                     "tabSofisaContasTributosComCodigoBarras",
                     "tabSofisaTributo",
                     "tabSofisaPIX",
                     "01, 03, 04, 05, 41, 43, 44, 50, 70",
                     "01, 03, 05, 41, 43, 44",
                     "03, 41, 43, 44"};
const Regras kSicoob{756,
                     "Sicoob",
                     "PnlFavorecidoCPF_CNPJSicoob",
                     "01, 03, 05, 41, 43",
                     "30, 31",
                     "11",
                     "16, 17, 18",
                     "",
                     "TbSCreditoCCSicoob",
                     "TbSDupBancariaSicoob",
                     "TbSContasTributosComCodigoBarrasSicoob",
                     "TbSTributoSicoob",
                     "",
                     "01, 03, 05, 41, 43",
                     "01, 03, 05, 41, 43",
                     "03, 41, 43"};

}  // namespace

// A bank number without a case gets Sicoob's rules instead of an error, so a new bank needs its
// own case here. The reference points to a constant of this file and stays valid for the life of
// the program.
const TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBanco& TF_Titulo_Pagar_Detalhe_Modalidade::Regras(int banco) {
    switch (banco) {
        case 41: return kBanrisul;
        case 422: return kSafra;
        case 637: return kSofisa;
        default: return kSicoob;
    }
}

// Needs the tab's page control to be in PaginasBanco already, hence the call straight after Aba
// for each bank. The page control is moved down to start at 102, leaving room for this list and
// the favoured-party panel above it.
ui::DBLookupComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::ListaBanco(ui::TabSheet* aba, const char* nome) {
    auto* l = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome), aba);
    l->SetCaption(QStringLiteral("Forma de Lançamento"));
    l->SetBounds(8, 8, 130, 15);
    auto* c = new ui::DBLookupComboBox(this, QLatin1String(nome), aba);
    c->SetBounds(140, 6, 400, 21);
    c->Bind(modalidades_, QStringLiteral("MODALIDADE_PAGAMENTO"));
    // The four banks share this list source, so the choices offered depend on what it holds at the
    // moment and not on the tab.
    c->SetListSource(&DS_ModalidadePagFor);
    c->SetKeyField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    c->SetListField(QStringLiteral("DESCRICAO_MODALIDADE"));
    // A lookup list tells a choice by its click.
    c->OnClick = [this, c](ui::Component&) { ListaBancoChange(c); };
    // The list and the favoured party above the sub-tabs.
    PaginasBanco.at(aba)->SetBounds(0, 102, 772, 334);
    return c;
}

// The tax sub-tab: reference number, GPS payment code and period.
void TF_Titulo_Pagar_Detalhe_Modalidade::Tributo(ui::TabSheet* sub, const QString& sufixo) {
    // The suffix keeps the names distinct between the banks and is what MostraFormaLancamentoBanco
    // adds to find these controls again. Captions go through fromUtf8 because they carry accents,
    // which a Latin-1 reading of the source bytes would garble.
    auto rotulo = [&](const QString& nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome + sufixo, sub);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
    };
    auto edit = [&](const QString& nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome + sufixo, sub);
        e->SetBounds(x, y, w, 21);
        e->Bind(modalidades_, QLatin1String(coluna));
        return e;
    };
    rotulo(QStringLiteral("lblReferenciaTributo"), "Nº Referência (Tributo)", 8, 8, 160);
    edit(QStringLiteral("edtReferenciaTributo"), "NUMERO_REFERENCIA_TRIBUTO", 8, 26, 160);
    rotulo(QStringLiteral("lblCodigoPagamento"), "Código Pagamento", 180, 8, 120);
    edit(QStringLiteral("edtCodigoPagamento"), "CODIGO_PARAMETRO_PAG_INSS", 180, 26, 80);
    auto* b = new ui::SpeedButton(this, QStringLiteral("btnCodigoPagamento") + sufixo, sub);
    b->SetCaption(QStringLiteral("..."));
    b->SetBounds(262, 26, 23, 21);
    auto* d = new ui::DBText(this, QStringLiteral("txtCodigoPagamento") + sufixo, sub);
    d->SetBounds(290, 29, 460, 15);
    d->Bind(modalidades_, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    // The caption is a starting value: showing a tax code rewrites it and sets the length of the
    // edit beside it, eight digits with the day or six without.
    rotulo(QStringLiteral("lblExercicio"), "Exercício (DDMMAAAA)", 8, 56, 160);
    edit(QStringLiteral("edtExercicio"), "EXERCICIO", 8, 74, 100);
}

// Has to run after the tabs of the other banks are built, because the end of it puts boxes on the
// Banco do Brasil and Real sub-tabs and attaches handlers to the layout groups of HSBC, Itaú,
// Bradesco and others. Within a bank the order is tab, list, then sub-tabs, and the sub-tab names
// must be those in the bank's table.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaAbasListaBanco() {
    // Captions and stored values pair up by position, so both lists need the same length and
    // order. Every group made here writes CODIGO_COMPENSACAO, but the values differ by bank: TED
    // is 018 for Banrisul, Sofisa and Sicoob and 02 for Safra.
    auto camara = [this](ui::Control* pai, const char* nome, const QStringList& itens, const QStringList& valores,
                         int y) {
        auto* rg = new ui::DBRadioGroup(this, QLatin1String(nome), pai);
        rg->SetCaption(QStringLiteral("Câmara Compensação"));
        rg->SetItems(itens);
        rg->SetValues(valores);
        rg->SetColumns(itens.size());
        rg->SetBounds(8, y, 300, 44);
        rg->Bind(modalidades_, QStringLiteral("CODIGO_COMPENSACAO"));
        return rg;
    };
    // The box is bound to the column as 1 or 0, and its click also goes through
    // PagamentoFGTSChange, which writes the value itself and redraws the form.
    auto fgts = [this](ui::TabSheet* sub, const char* nome, int y) {
        auto* c = new ui::DBCheckBox(this, QLatin1String(nome), sub);
        c->SetCaption(QStringLiteral("Pagamento de FGTS"));
        c->SetBounds(8, y, 160, 21);
        c->Bind(modalidades_, QStringLiteral("PAGAMENTO_FGTS"));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->OnClick = [this, c](ui::Component&) { PagamentoFGTSChange(c); };
        return c;
    };
    // The bank-slip sub-tab: layout kind, names of the favoured bank and of its barcode layout, the field
    // grid and the free-text barcode.
    auto boleto = [this](ui::TabSheet* sub, const char* sufixo, const char* layout, const char* codBarra) {
        Q_UNUSED(sufixo);
        // The favoured bank and the barcode layout sit beside the choice (CriaFavorecidosBoleto).
        ui::RadioGroup* rg = TipoLayout(sub, layout, 8);
        GradeBoleto(sub, 58);
        // This edit is not bound to a column, so clearing the row does not empty it.
        // PreparaNovaModalidadeBanco does that by name, and a renamed edit would keep the previous
        // row's barcode on screen.
        auto* e = new ui::Edit(this, QLatin1String(codBarra), sub);
        e->SetBounds(8, 214, 500, 21);
        return rg;
    };
    auto contas = [this](ui::TabSheet* sub, const char* layout) {
        return TipoLayout(sub, layout, 8);
    };

    tabBanrisul = Aba("tabBanrisul", "Banrisul");
    cmbBanrisulModalidade = ListaBanco(tabBanrisul, "cmbBanrisulModalidade");
    ui::TabSheet* s = SubAba(tabBanrisul, "tabBanrisulContaCorrente", "Crédito em Conta Corrente");
    Favorecido(s, QStringLiteral("Banrisul"), "edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", 8, tabBanrisul,
               QStringLiteral("PnlBanrisulFavorecido"));
    // The position of PIX matters: the click handler recognises it by index 2, not by its value
    // 009. An item inserted before it would shift that test.
    rgpBanrisulCamaraCompensacao = camara(s, "rgpBanrisulCamaraCompensacao",
                                          {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")},
                                          {QStringLiteral("700"), QStringLiteral("018"), QStringLiteral("009")}, 62);
    rgpBanrisulCamaraCompensacao->OnClick = [this](ui::Component&) { rgpBanrisulCamaraCompensacaoClick(); };
    pnlBanrisulPix = new ui::Panel(this, QStringLiteral("pnlBanrisulPix"), s);
    pnlBanrisulPix->SetCaption(QString());
    pnlBanrisulPix->SetBounds(8, 110, 748, 130);
    // The first four choices are real key types and the fifth, index 4, stands for plain bank
    // details. The locking of the account and the clearing of a new row both compare these
    // indexes, so the order must not change without them.
    ckb_Banrisul_tipo_chave_pix = new ui::DBRadioGroup(this, QStringLiteral("ckb_Banrisul_tipo_chave_pix"), pnlBanrisulPix);
    ckb_Banrisul_tipo_chave_pix->SetCaption(QStringLiteral("Tipo Chave"));
    ckb_Banrisul_tipo_chave_pix->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                                           QStringLiteral("Chave Aleatória"), QStringLiteral("Dados Bancários")});
    ckb_Banrisul_tipo_chave_pix->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                            QStringLiteral("04"), QStringLiteral("05")});
    ckb_Banrisul_tipo_chave_pix->OnClick = [this](ui::Component&) { ckb_Banrisul_tipo_chave_pixClick(); };
    ckb_Banrisul_tipo_chave_pix->SetColumns(5);
    ckb_Banrisul_tipo_chave_pix->SetBounds(4, 4, 600, 44);
    ckb_Banrisul_tipo_chave_pix->Bind(modalidades_, QStringLiteral("TIPO_CHAVE"));
    auto* lc = new ui::Label(this, QStringLiteral("lblBanrisulChavePix"), pnlBanrisulPix);
    lc->SetCaption(QStringLiteral("Chave Pix"));
    lc->SetBounds(4, 54, 80, 15);
    edt_Banrisul_chave_pix = new ui::DBMemo(this, QStringLiteral("edt_Banrisul_chave_pix"), pnlBanrisulPix);
    edt_Banrisul_chave_pix->SetBounds(4, 72, 400, 40);
    edt_Banrisul_chave_pix->Bind(modalidades_, QStringLiteral("CHAVE_PIX"));
    ckb_Banrisul_tipo_conta_pix = new ui::DBRadioGroup(this, QStringLiteral("ckb_Banrisul_tipo_conta_pix"), pnlBanrisulPix);
    ckb_Banrisul_tipo_conta_pix->SetCaption(QStringLiteral("Tipo Conta"));
    ckb_Banrisul_tipo_conta_pix->SetItems(
        {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")});
    ckb_Banrisul_tipo_conta_pix->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    ckb_Banrisul_tipo_conta_pix->SetBounds(412, 50, 330, 76);
    ckb_Banrisul_tipo_conta_pix->Bind(modalidades_, QStringLiteral("TIPO_CONTA"));
    s = SubAba(tabBanrisul, "tabBanrisulTT", "Liquidação de Títulos em Carteira de Cobrança");
    rgpBanrisulTipoLayout = boleto(s, "Banrisul", "rgpBanrisulTipoLayout", "edtBanrisulCodBarraTT");
    s = SubAba(tabBanrisul, "tabBanrisulContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras");
    RdGTipoLayoutTributosBanrisul = contas(s, "RdGTipoLayoutTributosBanrisul");
    cxDBCheckBox2 = fgts(s, "cxDBCheckBox2", 58);
    Tributo(SubAba(tabBanrisul, "tabBanrisulTributo", "Tributo "), QStringLiteral("Banrisul"));

    tabSafra = Aba("tabSafra", "Safra");
    cmbSafraModalidade = ListaBanco(tabSafra, "cmbSafraModalidade");
    s = SubAba(tabSafra, "tabSafraContaCorrente", "Crédito em Conta Corrente");
    Favorecido(s, QStringLiteral("Safra"), "edtSafraBancoFornecedor", "btnSafraBancoFornecedor", 8, tabSafra,
               QStringLiteral("PnlSafraFavorecido"));
    // The chamber sits in a panel of its own so that it can be hidden as a whole for a cheque,
    // which has no clearing chamber to show.
    pnlSafraCamaraCompensacao = new ui::Panel(this, QStringLiteral("pnlSafraCamaraCompensacao"), s);
    pnlSafraCamaraCompensacao->SetCaption(QString());
    pnlSafraCamaraCompensacao->SetBounds(8, 62, 320, 56);
    rgpSafraCamaraCompensacao = camara(pnlSafraCamaraCompensacao, "rgpSafraCamaraCompensacao",
                                       {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CC")},
                                       {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, 6);
    rgpSafraCamaraCompensacao->OnClick = [this](ui::Component&) { rgpBanrisulCamaraCompensacaoClick(); };
    s = SubAba(tabSafra, "tabSafraTitulo", "Liquidação de Títulos em Carteira de Cobrança");
    rgpSafraTipoLayout = boleto(s, "Safra", "rgpSafraTipoLayout", "edtSafraCodBarraTT");

    tabSofisa = Aba("tabSofisa", "Sofisa");
    cmbSofisaModalidade = ListaBanco(tabSofisa, "cmbSofisaModalidade");
    s = SubAba(tabSofisa, "tabSofisaContaCorrente", "Crédito em Conta Corrente");
    Favorecido(s, QStringLiteral("Sofisa"), "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", 8, tabSofisa,
               QStringLiteral("pnlSofisaFavorecido"));
    rgpSofisaCamaraCompensacao = camara(s, "rgpSofisaCamaraCompensacao", {QStringLiteral("DOC"), QStringLiteral("TED")},
                                        {QStringLiteral("700"), QStringLiteral("018")}, 62);
    s = SubAba(tabSofisa, "tabSofisaTT", "Liquidação de Títulos em Carteira de Cobrança");
    rgpSofisaTipoLayout = boleto(s, "Sofisa", "rgpSofisaTipoLayout", "edtSofisaCodBarraTT");
    s = SubAba(tabSofisa, "tabSofisaContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras");
    RdGTipoLayoutTributosSofisa = contas(s, "RdGTipoLayoutTributosSofisa");
    cxDBCheckBox1 = fgts(s, "cxDBCheckBox1", 58);
    Tributo(SubAba(tabSofisa, "tabSofisaTributo", "Tributo "), QStringLiteral("Sofisa"));
    s = SubAba(tabSofisa, "tabSofisaPIX", "Pix");
    // Writes the same TIPO_CHAVE column as Banrisul's group but offers no bank-details choice, so
    // a stored 05 has no matching item here.
    ckb_Sofisa_tipo_chave_pix = new ui::DBRadioGroup(this, QStringLiteral("ckb_Sofisa_tipo_chave_pix"), s);
    ckb_Sofisa_tipo_chave_pix->SetCaption(QStringLiteral("Tipo Chave"));
    ckb_Sofisa_tipo_chave_pix->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                                     QStringLiteral("Chave Aleatória")});
    ckb_Sofisa_tipo_chave_pix->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    ckb_Sofisa_tipo_chave_pix->SetColumns(4);
    ckb_Sofisa_tipo_chave_pix->SetBounds(8, 8, 500, 44);
    ckb_Sofisa_tipo_chave_pix->Bind(modalidades_, QStringLiteral("TIPO_CHAVE"));
    auto* lcs = new ui::Label(this, QStringLiteral("lblSofisaChavePix"), s);
    lcs->SetCaption(QStringLiteral("Chave Pix"));
    lcs->SetBounds(8, 58, 80, 15);
    edt_Sofisa_chave_pix = new ui::DBMemo(this, QStringLiteral("edt_Sofisa_chave_pix"), s);
    edt_Sofisa_chave_pix->SetBounds(8, 76, 400, 40);
    edt_Sofisa_chave_pix->Bind(modalidades_, QStringLiteral("CHAVE_PIX"));
    auto* lqr = new ui::Label(this, QStringLiteral("lblSofisaQRCode"), s);
    lqr->SetCaption(QStringLiteral("QR-Code"));
    lqr->SetBounds(8, 122, 80, 15);
    edt_sofisa_pix_qrcode = new ui::DBMemo(this, QStringLiteral("edt_sofisa_pix_qrcode"), s);
    edt_sofisa_pix_qrcode->SetBounds(8, 140, 400, 40);
    edt_sofisa_pix_qrcode->Bind(modalidades_, QStringLiteral("PIX_QRCODE"));
    // For a PIX row FINALIDADE_DOC carries this payment kind. There is one choice, 01, and showing
    // a PIX code while the row is being edited writes it, so the user need not click.
    rgpSofisaTipoPagamentoPix = new ui::DBRadioGroup(this, QStringLiteral("rgpSofisaTipoPagamentoPix"), s);
    rgpSofisaTipoPagamentoPix->SetCaption(QStringLiteral("Tipo Pagamento"));
    rgpSofisaTipoPagamentoPix->SetItems({QStringLiteral(" Crédito em Conta")});
    rgpSofisaTipoPagamentoPix->SetValues({QStringLiteral("01")});
    rgpSofisaTipoPagamentoPix->SetBounds(420, 76, 200, 44);
    rgpSofisaTipoPagamentoPix->Bind(modalidades_, QStringLiteral("FINALIDADE_DOC"));
    auto* contaPix = new ui::DBRadioGroup(this, QStringLiteral("cxDBRadioGroup34"), s);
    contaPix->SetCaption(QStringLiteral("Tipo Conta"));
    contaPix->SetItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")});
    contaPix->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    contaPix->SetColumns(3);
    contaPix->SetBounds(8, 190, 500, 44);
    contaPix->Bind(modalidades_, QStringLiteral("TIPO_CONTA"));

    TbSSicoob = Aba("TbSSicoob", "SICOOB");
    DBLkC_ModalidadeSicoob = ListaBanco(TbSSicoob, "DBLkC_ModalidadeSicoob");
    s = SubAba(TbSSicoob, "TbSCreditoCCSicoob", "Crédito em Conta Corrente");
    // These two names do not follow the suffix pattern of the other banks, so a search built from
    // the suffix misses them.
    Favorecido(s, QStringLiteral("Sicoob"), "DBEdit156", "SpeedButton29", 8, TbSSicoob,
               QStringLiteral("PnlFavorecidoCPF_CNPJSicoob"));
    cxDBRadioGroup28 = camara(s, "cxDBRadioGroup28", {QStringLiteral("DOC"), QStringLiteral("TED")},
                              {QStringLiteral("700"), QStringLiteral("018")}, 62);
    s = SubAba(TbSSicoob, "TbSDupBancariaSicoob", "Liquidação de Títulos em Carteira de Cobrança");
    RdGTipoLayoutSicoob = boleto(s, "Sicoob", "RdGTipoLayoutSicoob", "EdtCodBarraSicoob");
    s = SubAba(TbSSicoob, "TbSContasTributosComCodigoBarrasSicoob", "Contas e Tributos com Código de Barras");
    RdGTipoLayoutTributosSicoob = contas(s, "RdGTipoLayoutTributosSicoob");
    CkBPgtoFGTSSicoob = fgts(s, "CkBPgtoFGTSSicoob", 58);
    Tributo(SubAba(TbSSicoob, "TbSTributoSicoob", "Tributo "), QStringLiteral("Sicoob"));

    // The FGTS boxes of the Banco do Brasil and Real bank-slip sub-tabs.
    ckPagFGTSBB = fgts(SubAbas.at(QStringLiteral("TabDupBancariaBB")), "ckPagFGTSBB", 240);
    ckPagFGTSReal = fgts(SubAbas.at(QStringLiteral("TabDupBancariaReal")), "ckPagFGTSReal", 240);

    // Layout kinds: a bank-slip choice names the barcode label and refills the grid; a bills choice sets
    // the bills' fields.
    for (ui::RadioGroup* rg : {rgTipoLayoutHSBC, rgTipoLayoutBB, rgTipoLayoutReal, rgTipoLayoutUnb, rgTipoLayoutCtb,
                               rgTipoLayoutItau, rgTipoLayoutBradesco, rgTipoLayoutSantander, rgpBanrisulTipoLayout,
                               rgpSafraTipoLayout, rgpSofisaTipoLayout, RdGTipoLayoutSicoob})
        rg->OnClick = [this](ui::Component&) { MontaGridCamposBoleto(); };
    // The group is captured by value in each handler because the loop variable is gone by the time
    // a click arrives.
    for (ui::RadioGroup* rg : {rgTipoLayoutBradescoCtaTriComCodigoBarra, rgTipoLayoutSantanderCtaTriComCodigoBarra,
                               RdGTipoLayoutTributosBanrisul, RdGTipoLayoutTributosSofisa, RdGTipoLayoutTributosSicoob})
        rg->OnClick = [this, rg](ui::Component&) {
            // The first item means "B" and anything else "L", so the order of the items in the
            // layout group is part of the rule.
            AjustaLeiauteContaTributo(rg->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
        };
}

// The description is copied from the list's text while the row is open for writing; on a row being
// browsed, or with no row, the click leads to the redraw alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::ListaBancoChange(ui::DBLookupComboBox* lista) {
    data::Query* t = Linha();
    if (EmEdicao(t)) t->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->SetAsString(lista->Text());
    MostraFormaLancamento();
}

// These thin methods tie a bank to its table, so the shared routines carry the behaviour and a
// change there reaches all four banks.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoBanrisul() {
    MostraFormaLancamentoBanco(kBanrisul);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSafra() {
    MostraFormaLancamentoBanco(kSafra);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSofisa() {
    MostraFormaLancamentoBanco(kSofisa);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSicoob() {
    MostraFormaLancamentoBanco(kSicoob);
}
// The counterparts for new rows. They do nothing unless the row is in insert, so calling them on a
// stored row leaves it as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeBanrisul() {
    PreparaNovaModalidadeBanco(kBanrisul);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSafra() {
    PreparaNovaModalidadeBanco(kSafra);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSofisa() {
    PreparaNovaModalidadeBanco(kSofisa);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSicoob() {
    PreparaNovaModalidadeBanco(kSicoob);
}

// Runs for browsing as well as editing: visibility follows the code in every state, while the row
// is written in edit or insert alone. It starts from everything hidden and shows one sub-tab, so
// nothing of the previous code's family remains.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoBanco(const RegrasBanco& r) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    const bool editando = EmEdicao(t);
    const QString sufixo = QLatin1String(r.sufixo);
    ui::TabSheet* aba = TabDoBanco(r.banco);
    ui::PageControl* paginas = PaginasBanco.at(aba);
    // Hidden first and shown again by mostra, so a code that is in no list leaves the sub-tabs out
    // of sight.
    paginas->SetVisible(false);
    for (int i = 0; i < paginas->PageCount(); ++i) paginas->Pages(i)->SetTabVisible(false);
    ui::Panel* favorecido = findChild<ui::Panel*>(QLatin1String(r.painelFavorecido));
    // Undoes the hiding done by the tax branch; without it, the favoured party would stay hidden
    // after moving from a tax to a credit.
    favorecido->SetVisible(true);
    // The page control is made visible before the sub-tab, and the sub-tab before it becomes the
    // active page, since a hidden page is no use as the active one. The name must be in SubAbas.
    auto mostra = [&](const char* nome) {
        ui::TabSheet* sub = SubAbas.at(QLatin1String(nome));
        paginas->SetVisible(true);
        sub->SetTabVisible(true);
        paginas->SetActivePage(sub);
        return sub;
    };
    auto controle = [this](const QString& nome) { return findChild<ui::Control*>(nome); };
    // Must stay ahead of the family branches, which fill the chamber again where the code fixes
    // it: a new Banrisul row with 03 is emptied here and gets 700 below, one with 01 remains empty
    // for the user to choose.
    if ((r.banco == 41 || r.banco == 422) && t->State() == data::dsInsert) Limpa(t, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});

    if (Em(codigo, r.credito)) {
        mostra(r.subCredito);
        // Opens the account of the favoured party for typing. The bank code is found by its column
        // and its parent panel, because the edit's name varies by bank and the same column can be
        // bound on several tabs.
        auto contaEditavel = [&] {
            for (const char* c : {"edtAgencia", "edtDigitoAgencia", "edtConta", "edtDigitoConta"})
                if (ui::Control* e = controle(QLatin1String(c) + sufixo)) HabilitaControle(*e, 1);
            for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
                if (e->DataField() == QLatin1String("CODIGO_BANCO_FORNECEDOR") && e->Parent() &&
                    e->Parent()->Name() == QStringLiteral("pnlDadosFavorecido") + sufixo)
                    HabilitaControle(*e, 1);
            // Both possible button names are tried, and the parent test accepts a button that sits
            // in this bank's own panel, so another bank's button is left alone.
            for (ui::Control* b : {controle(QStringLiteral("btn") + sufixo + QStringLiteral("BancoFornecedor")),
                                   controle(QStringLiteral("SpeedButton29"))})
                if (b && b->Parent() && b->Parent()->Name() == QStringLiteral("pnlDadosFavorecido") + sufixo)
                    b->SetEnabled(true);
        };
        if (r.banco == 41) {
            const bool pix = codigo == QLatin1String("45");
            for (ui::Control* c : QList<ui::Control*>{pnlBanrisulPix, ckb_Banrisul_tipo_chave_pix, ckb_Banrisul_tipo_conta_pix})
                c->SetEnabled(pix);
            // The key memo is made read-only where the groups are disabled, so a stored key can
            // still be read and selected.
            edt_Banrisul_chave_pix->SetReadOnly(!pix);
            contaEditavel();
            // Comes after the group has been enabled or disabled, because it reads that state, and
            // after contaEditavel, which opens the account unconditionally. In the reverse order,
            // a row paying to a PIX key would end with its account open.
            ckb_Banrisul_tipo_chave_pixClick();
            // Of Banrisul's credit codes, this leaves 01 and 10 with a free chamber; for the rest
            // the code dictates it, as the assignments below show.
            rgpBanrisulCamaraCompensacao->SetEnabled(!Em(codigo, "03, 05, 41, 43, 45"));
            if (editando) {
                if (codigo == QLatin1String("03") || codigo == QLatin1String("05"))
                    Define(t, "CODIGO_COMPENSACAO", "700");
                else if (codigo == QLatin1String("41") || codigo == QLatin1String("43"))
                    Define(t, "CODIGO_COMPENSACAO", "018");
                else if (pix)
                    Define(t, "CODIGO_COMPENSACAO", "009");
            }
        } else if (r.banco == 422) {
            // A cheque hides the chamber and takes no value for it. The other three codes map one
            // to one, DOC to 01, TED to 02 and CC to 03, which is why the group is then disabled:
            // it displays the result and is not a choice.
            const bool cheque = codigo == QLatin1String("CHQ");
            pnlSafraCamaraCompensacao->SetVisible(!cheque);
            ui::TabSheet* sub = SubAbas.at(QLatin1String(r.subCredito));
            if (cheque) {
                sub->SetCaption(QStringLiteral("Cheque Administrativo"));
            } else {
                sub->SetCaption(QStringLiteral("DOC / TED / Crédito em Conta"));
                if (editando)
                    Define(t, "CODIGO_COMPENSACAO",
                           codigo == QLatin1String("DOC")   ? "01"
                           : codigo == QLatin1String("TED") ? "02"
                                                            : "03");
                rgpSafraCamaraCompensacao->SetEnabled(false);
            }
            contaEditavel();
            // These two are written each time a credit is shown in edit or insert, replacing what
            // was there. The bank-slip branch below differs, filling them when they are blank.
            if (editando) {
                Define(t, "TIPO_DOCUMENTO", "OUT");
                Define(t, "INDICATIVO_FORMA_PAGAMENTO", "01");
            }
        } else {
            ui::DBRadioGroup* camara = r.banco == 637 ? rgpSofisaCamaraCompensacao : cxDBRadioGroup28;
            camara->SetEnabled(true);
            // With a fixed chamber the group is locked, and the value is written here for a stored
            // row being edited; a new row gets it from PreparaNovaModalidadeBanco. Sicoob's 41,
            // for instance, gives 018, while its 01 and 05 leave the group open and the column
            // empty.
            if (Em(codigo, r.camaraFixa)) {
                camara->SetEnabled(false);
                if (t->State() == data::dsEdit)
                    Define(t, "CODIGO_COMPENSACAO", codigo == QLatin1String("03") ? "700" : "018");
            } else if (editando) {
                Limpa(t, {"CODIGO_COMPENSACAO"});
            }
        }
    } else if (Em(codigo, r.boletos)) {
        ui::TabSheet* sub = mostra(r.subBoletos);
        if (r.banco == 422) {
            sub->SetCaption(QStringLiteral("Liquidação de cobrança"));
            // Blank values alone are filled, so a document type the user has already picked for
            // the slip survives a redraw.
            if (editando && Vazio(t, "TIPO_DOCUMENTO")) Define(t, "TIPO_DOCUMENTO", "OUT");
            if (editando && Vazio(t, "INDICATIVO_FORMA_PAGAMENTO")) Define(t, "INDICATIVO_FORMA_PAGAMENTO", "01");
        }
        MontaGridCamposBoleto();
    } else if (Em(codigo, r.contas)) {
        mostra(r.subContas);
        // Banrisul and Sofisa follow their bank-slip sub-tab's choice, Sicoob its own.
        ui::RadioGroup* escolha = r.banco == 41    ? rgpBanrisulTipoLayout
                                  : r.banco == 637 ? rgpSofisaTipoLayout
                                                   : RdGTipoLayoutTributosSicoob;
        AjustaLeiauteContaTributo(escolha->ItemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
    } else if (Em(codigo, r.tributos)) {
        mostra(r.subTributos);
        // Code 16 is the one tax that shows the reference number and the GPS payment code; for the
        // others the labels, edits and button disappear together.
        const bool darf = codigo == QLatin1String("16");
        for (const char* c : {"lblReferenciaTributo", "edtReferenciaTributo", "lblCodigoPagamento", "edtCodigoPagamento",
                              "btnCodigoPagamento", "txtCodigoPagamento"})
            if (ui::Control* k = controle(QLatin1String(c) + sufixo)) k->SetVisible(darf);
        // A tax has no favoured party to fill in. The next call makes the panel visible again
        // before choosing a branch.
        favorecido->SetVisible(false);
        // Codes 16 and 18 take a full date, so the period allows 8 characters; 17 and Sofisa's 19
        // to 27 take month and year, 6 characters. The caption and the length come from the same
        // flag so that they agree.
        const bool dia = darf || codigo == QLatin1String("18");
        if (ui::Control* l = controle(QStringLiteral("lblExercicio") + sufixo))
            l->SetCaption(dia ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)"));
        if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtExercicio") + sufixo)) e->SetMaxLength(dia ? 8 : 6);
    } else if (Em(codigo, r.pix)) {
        mostra(r.subPix);
        // The two PIX codes exclude each other: 45 opens the key type and the key, 47 opens the QR
        // code text, and the controls of the other way are disabled.
        const bool chave = codigo == QLatin1String("45");
        ckb_Sofisa_tipo_chave_pix->SetEnabled(chave);
        edt_Sofisa_chave_pix->SetEnabled(chave);
        edt_sofisa_pix_qrcode->SetEnabled(codigo == QLatin1String("47"));
        if (editando) Define(t, "FINALIDADE_DOC", "01");
    }
}

// Strips a row being inserted of what its previous code left and gives the defaults of the new
// family. V_ModalidadePagamento remembers the code handled last, so a change of family can be told
// from a change within it. Codes in the contas list enter none of the branches and get the common
// values at the top.
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeBanco(const RegrasBanco& r) {
    data::Query* t = Linha();
    if (!t || t->State() != data::dsInsert) return;
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    const QString sufixo = QLatin1String(r.sufixo);
    Define(t, "TIPO_PESSOA_FAVORECIDO", "F");
    Define(t, "TIPO_CONTRIBUINTE", "2");
    // A zero bank number stands for no bank and is cleared. The blank test comes first so that an
    // empty field, which may also read as zero, is not touched.
    if (!Vazio(t, "CODIGO_BANCO_FORNECEDOR") && t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsFloat() == 0)
        Limpa(t, {"CODIGO_BANCO_FORNECEDOR"});
    if (r.banco == 422) {
        Define(t, "INDICATIVO_FORMA_PAGAMENTO", "01");
        Define(t, "TIPO_DOCUMENTO", "OUT");
    }
    // Of the four names, the one that contains the suffix belongs to this bank: for Sicoob that is
    // "EdtCodBarraSicoob". The others are left as they are.
    auto esvaziaCodBarra = [&] {
        for (const char* nome : {"edtBanrisulCodBarraTT", "edtSafraCodBarraTT", "edtSofisaCodBarraTT", "EdtCodBarraSicoob"})
            if (auto* e = findChild<ui::Edit*>(QLatin1String(nome)); e && QLatin1String(nome).contains(sufixo))
                e->SetText(QString());
    };
    auto esvaziaRotulos = [&] {
        for (const char* nome : {"LblBancoForn", "LblTipoCodigoBarra"})
            if (auto* l = findChild<ui::Label*>(QLatin1String(nome) + sufixo)) l->SetCaption(QString());
    };
    // Null for Safra, which is acceptable because its credit branch returns before the group is
    // used. Removing that return would lead to a null pointer below.
    ui::DBRadioGroup* camara = r.banco == 41    ? rgpBanrisulCamaraCompensacao
                               : r.banco == 637 ? rgpSofisaCamaraCompensacao
                               : r.banco == 756 ? cxDBRadioGroup28
                                                : nullptr;
    if (Em(codigo, r.creditoNova)) {
        // Safra needs less than the others: its chamber follows from the code and is written when
        // the row is shown, so this path clears the fields of other families and leaves.
        if (r.banco == 422) {
            Limpa(t, kBoleto);
            Limpa(t, kFgts);
            Limpa(t, kTributo);
            Limpa(t, kGps);
            Limpa(t, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
            esvaziaCodBarra();
            // The grid lists the fields of a barcode layout, which a credit does not have, so its
            // query is closed.
            Q_Grid.Close();
            V_ModalidadePagamento = codigo;
            return;
        }
        camara->SetEnabled(true);
        Limpa(t, kBoleto);
        Limpa(t, kFgts);
        // Cleared here and set to 01 further down, so a credit ends with 01 whatever the row held
        // before.
        Limpa(t, {"INDICATIVO_FORMA_PAGAMENTO"});
        Limpa(t, kTributo);
        Limpa(t, kGps);
        Limpa(t, {"VALOR_DOCUMENTO"});
        esvaziaCodBarra();
        // Back from a bill: the barcode layout it chose does not hold for a credit.
        if (!V_ModalidadePagamento.isEmpty() && !Em(V_ModalidadePagamento, r.mantemLeiaute)) {
            // For Sofisa, going from 30 to 01 clears the layout, while going from 03 to 01 keeps
            // it. Its credits 04, 50 and 70 are not in the keeping list, so coming from them
            // clears it as well. An empty previous code skips this, as nothing has been left
            // behind yet.
            Limpa(t, {"ID_TIPO_CODBAR"});
            esvaziaRotulos();
        }
        Q_Grid.Close();
        // Banrisul receives these defaults in blank columns alone, so values already in the row
        // stay; Sofisa and Sicoob have them overwritten.
        for (const auto& [coluna, valor] :
             {std::pair{"FINALIDADE_TED", "5"}, std::pair{"FINALIDADE_DOC", "20"}, std::pair{"COMP_TIPO_SERVICO", "01"}})
            if (r.banco != 41 || Vazio(t, coluna)) Define(t, coluna, valor);
        Define(t, "INDICATIVO_FORMA_PAGAMENTO", "01");
        if (Em(codigo, r.camaraFixa)) {
            camara->SetEnabled(false);
            Define(t, "CODIGO_COMPENSACAO", codigo == QLatin1String("03") ? "700" : "018");
        } else {
            Limpa(t, {"CODIGO_COMPENSACAO"});
        }
        // Has to follow the layout test above, which still needs the previous code.
        V_ModalidadePagamento = codigo;
        // Code 45 is not among Banrisul's fixed-chamber codes, so the step above has just emptied
        // the chamber and unlocked the group; 009 is set here afterwards for that reason.
        if (r.banco == 41 && codigo == QLatin1String("45")) {
            Define(t, "CODIGO_COMPENSACAO", "009");
            // Index 4 is payment by bank details, which needs the account, so it is kept. Any key
            // type, and no choice at all, drops the account and the key.
            if (ckb_Banrisul_tipo_chave_pix->ItemIndex() < 4) {
                Limpa(t, kContaFavorecido);
                Limpa(t, {"TIPO_CHAVE", "CHAVE_PIX"});
            }
            Limpa(t, kPixDigitavel);
            // Called after the clearing; placed earlier, anything it put in those columns would be
            // wiped again.
            ChaveDoFornecedor();
        }
    } else if (Em(codigo, r.boletos)) {
        // A slip is paid without a chamber or a TED purpose, so the credit's choices go. The
        // slip's own columns are cleared too, so a change from one slip code to another starts
        // from an empty barcode.
        Limpa(t, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        Limpa(t, kFgts);
        Limpa(t, kTributo);
        Limpa(t, kGps);
        Limpa(t, kBoleto);
        // Safra keeps INDICATIVO_FORMA_PAGAMENTO, set to 01 near the top, and has its purpose and
        // layout emptied. The other banks do the reverse with the indicator and take purpose 3.
        if (r.banco == 422) {
            Limpa(t, {"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
            esvaziaRotulos();
        } else {
            Limpa(t, {"INDICATIVO_FORMA_PAGAMENTO"});
            Define(t, "FINALIDADE_DOC", "3");
        }
        V_ModalidadePagamento = codigo;
    } else if (Em(codigo, r.tributos)) {
        Limpa(t, kEscolhasCredito);
        Limpa(t, kBoleto);
        Limpa(t, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        esvaziaCodBarra();
        esvaziaRotulos();
        Q_Grid.Close();
        // The reference number and the GPS code are shown for 16 alone, so for any other tax they
        // are cleared; otherwise values the user cannot see would remain in the row.
        if (codigo != QLatin1String("16")) {
            Limpa(t, {"NUMERO_REFERENCIA_TRIBUTO"});
            Limpa(t, kGps);
        }
        Define(t, "FINALIDADE_DOC", "3");
        V_ModalidadePagamento = codigo;
    } else if (Em(codigo, r.pix)) {
        // Account, key and QR code are all dropped, because a PIX row is identified by the key or
        // the QR code entered for it, not by what the former code used.
        Limpa(t, kContaFavorecido);
        Limpa(t, {"TIPO_CHAVE", "CHAVE_PIX"});
        Limpa(t, kPixDigitavel);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick() {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    const bool pix = rgpBanrisulCamaraCompensacao->ItemIndex() == 2;
    // When the code fixes the chamber the group is disabled, and the PIX controls have already
    // been set from the code by MostraFormaLancamentoBanco. A free group lets the choice itself
    // open or close them.
    if (rgpBanrisulCamaraCompensacao->Enabled()) {
        for (ui::Control* c : QList<ui::Control*>{pnlBanrisulPix, ckb_Banrisul_tipo_chave_pix, ckb_Banrisul_tipo_conta_pix})
            c->SetEnabled(pix);
        edt_Banrisul_chave_pix->SetReadOnly(!pix);
    }
    // Key data belongs to code 45, so for another code it is removed on any click in the group,
    // not just when PIX is left.
    if (codigo != QLatin1String("45") && EmEdicao(t)) Limpa(t, {"CHAVE_PIX", "TIPO_CHAVE"});
    // Reached when PIX is picked for a code such as 01 or 10, whose chamber is open to choice; the
    // message tells the user which code PIX requires.
    if (pix && codigo != QLatin1String("45")) {
        ui::MessageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                       QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
    }
}

// Shared by the FGTS boxes of all banks, so it takes the box that was clicked. Outside edit and
// insert it returns before touching the row or the display.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSChange(ui::DBCheckBox* caixa) {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    // Written before the test and the redraw that follow, so that both see the new state of the
    // box and not the former one.
    t->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->SetAsInteger(caixa->Checked() ? 1 : 0);
    if (t->State() == data::dsInsert && t->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->AsInteger() == 1)
        Define(t, "TIPO_CONTRIBUINTE", "2");
    MostraFormaLancamento();
}

// A PIX key type locks the favoured account; "Dados Bancários" or no type opens it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick() {
    const int i = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    // A disabled group does not lock anything, even with a key type still selected, so codes other
    // than 45 keep the account open. With the group enabled, CPF/CNPJ at index 2 locks it, and
    // index 4 or no selection opens it.
    const bool trava = ckb_Banrisul_tipo_chave_pix->Enabled() && i >= 0 && i <= 3;
    for (const char* nome : {"edtBanrisulBancoFornecedor", "edtAgenciaBanrisul", "edtDigitoAgenciaBanrisul",
                             "edtContaBanrisul", "edtDigitoContaBanrisul"})
        if (auto* e = findChild<ui::Control*>(QLatin1String(nome))) HabilitaControle(*e, trava ? 0 : 1);
    // The search button is locked along with the edits, since it would otherwise remain a way to
    // change the bank while the edits are closed.
    if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("btnBanrisulBancoFornecedor"))) b->SetEnabled(!trava);
}
