// The tax sub-tabs of the fixed-list banks: which panels each tax code shows and how its period reads;
// Santander's captions and the title's electronic-payment remark; HSBC's GPS payment code.

#include <QAbstractButton>
#include <QVariant>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The panels of a tax sub-tab.
enum Painel : unsigned {
    // Each panel is one bit, so a rule can hold its set in one unsigned and MostraPaineisTributo
    // can test it with a bitwise and. Periodo | Outras is 1 + 8 = 9, which holds neither Parcela
    // (2) nor Receita (4).
    Periodo = 1u << 0,
    Parcela = 1u << 1,
    Receita = 1u << 2,
    Outras = 1u << 3,
    Ie = 1u << 4,
    Divida = 1u << 5,
    Servico = 1u << 6,
    Referencia = 1u << 7,
    Gps = 1u << 8,
    Honorario = 1u << 9,
    TipoDocumento = 1u << 10,
    CodReceita = 1u << 11,  // Unibanco only
};

// One row gives all that is needed to build a panel and to find it again later: its bit, its name,
// its label and the column its edit is bound to.
struct DefinicaoPainel {
    Painel painel;
    const char* prefixo;  // the panel's name before the bank's suffix
    const char* texto;
    const char* coluna;
};
// The order of the rows is the order on screen, both when the panels are created and when
// MostraPaineisTributo closes up the shown ones. A new panel needs its own bit in Painel and a row
// here, since the code that creates, shows and places the panels walks this table.
constexpr DefinicaoPainel kPaineis[] = {
    {Periodo, "pnlDataExercicio", "Exercício", "EXERCICIO"},
    {Parcela, "pnlParcelaTributo", "N° Parcela / Notificação", "NUMERO_PARCELA_NOTIFICACAO"},
    {Receita, "pnlReceitaTributo", "Receita Bruta Acumulada", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {Outras, "pnlValorOutrasEntidades", "Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES"},
    {Ie, "pnlIeTributo", "Inscrição Estadual", "INSCRICAO_ESTADUAL"},
    {Divida, "pnlDividaAtivaTributo", "Dívida Ativa / Etiqueta", "CODIGO_DIVIDA_ATIVA"},
    {Servico, "pnlTipoServicoTributo", "Tipo Serviço", "FINALIDADE_DOC"},
    {Referencia, "pnlNumReferencia", "Nº Referência", "NUMERO_REFERENCIA_TRIBUTO"},
    {Gps, "pnlCodigoPagamento", "Código Pagamento", "CODIGO_PARAMETRO_PAG_INSS"},
    {Honorario, "pnlHonorario", "Valor Honorário", "VALOR_HONORARIO"},
    {TipoDocumento, "pnlTipoDocumento", "Tipo Documento", "TIPO_DOCUMENTO"},
    {CodReceita, "pnlCodReceita", "Código Receita", "CODIGO_RECEITA_TRIBUTO"},
};

// The panel's name on a tab: the Real period panel and the Itaú GPS panel carry no suffix.
QString NomePainel(const DefinicaoPainel& d, const QString& sufixo) {
    const QString prefixo = QLatin1String(d.prefixo);
    // Creation and lookup both go through this function, so the two names without suffix are
    // decided in one place. A name built by hand elsewhere would make findChild return null, and
    // the panel would then be skipped without any message.
    if ((d.painel == Periodo && sufixo == QLatin1String("Real")) || (d.painel == Gps && sufixo == QLatin1String("Itau")))
        return prefixo;
    // The ordinary case: the Outras row on the sub-tab "BB" gives pnlValorOutrasEntidadesBB.
    return prefixo + sufixo;
}

// The period label can't be derived from its panel as the other labels are: the panel is called
// pnlDataExercicio but the label lblExercicio. MostraPaineisTributo needs this name to change the
// caption.
QString RotuloPeriodo(const QString& sufixo) {
    return sufixo == QLatin1String("Real") ? QStringLiteral("lblExercicio") : QStringLiteral("lblExercicio") + sufixo;
}

// What one tax code, or a group of codes, shows on a sub-tab. The texts are pointers to string
// literals, so a rule owns nothing and can be copied freely.
struct RegraTributo {
    // One text with the codes separated by commas, searched by Em.
    const char* codigos;
    const char* periodo;  // the period label; nullptr when the period is hidden
    // Bitwise or of Painel values; a panel whose bit is not set is hidden.
    unsigned paineis;
    int referencia;  // -1 as it is, 0 disabled, 1 enabled
};

// These captions hold accented UTF-8 text in plain literals, so they must be decoded with
// QString::fromUtf8 when set on the label. The quoted and unquoted forms differ only in the quotes
// around the date mask.
const char* const kDia = "Exercício (DDMMAAAA)";
const char* const kMes = "Exercício (MMAAAA)";
const char* const kDiaAspas = "Exercício (\"DDMMAAAA\")";
const char* const kMesAspas = "Exercício (\"MMAAAA\")";

// Per tax sub-tab, the panels of each code (first rule holding the code).
const std::map<QString, std::vector<RegraTributo>>& RegrasTributo() {
    // Built once, on the first call, and constant afterwards, which is why MostraPaineisTributo
    // may keep a pointer to a rule. The key is the same suffix that ends the control names. A
    // suffix that is no key here leaves its sub-tab untouched.
    static const std::map<QString, std::vector<RegraTributo>> t{
        {QStringLiteral("BB"),
         {{"16", kDia, Periodo | Outras, -1},
          {"17", kMes, Periodo | Outras, -1},
          {"18", kMes, Periodo | Receita | Outras, -1},
          {"21", "Exercício (MMAAAA) / N° Parcela", Periodo | Ie, -1},
          {"22, 23, 24", kMes, Periodo | Parcela | Outras | Ie | Divida, -1}}},
        {QStringLiteral("Santander"),
         {{"16", kDiaAspas, Periodo | Outras | Servico | Referencia, 1},
          {"17", kMesAspas, Periodo | Outras | Servico | Referencia, 0},
          {"18", kDiaAspas, Periodo | Receita | Outras | Servico, -1},
          {"22, 23, 24", kMesAspas, Periodo | Parcela | Ie | Divida | Servico, -1}}},
        {QStringLiteral("Real"),
         {{"16", kDiaAspas, Periodo | Outras | Servico | Referencia, 1},
          {"17", kMesAspas, Periodo | Outras | Servico | Referencia, 0},
          {"18", kDiaAspas, Periodo | Receita | Outras | Servico, -1},
          {"19", nullptr, Servico, -1},
          {"22, 23, 24", kMesAspas, Periodo | Parcela | Ie | Divida | Servico, -1}}},
        // The GPS payment code shows with the DARF Normal, as the screen always had it.
        {QStringLiteral("Itau"),
         {{"16", kDia, Periodo | Outras | Gps | Referencia | Servico, -1},
          {"17", kMes, Periodo | Outras | Servico, -1},
          {"18", kDia, Periodo | Receita | Outras | Servico, -1},
          {"22", kMes, Periodo | Parcela | Ie | Divida | Honorario | Servico, -1}}},
        {QStringLiteral("Bradesco"),
         {{"16", kDia, Periodo | Outras | Gps | Referencia | Servico, -1},
          {"17", kMes, Periodo | Outras | Servico, -1},
          {"18", kDia, Periodo | Receita | Outras | Servico, -1},
          {"22", kMes, Periodo | Parcela | Ie | Divida | Honorario | Servico, -1}}},
        {QStringLiteral("Unb"),
         {{"05", "Exercício (AAAAMMDD)", Periodo | Receita | Outras | Servico | Referencia | CodReceita, 0},
          {"06", "Exercício (AAAAMMDD)", Periodo | Outras | Servico | Referencia | CodReceita, 1},
          {"07", "Exercício (AAAAMM)", Periodo | Outras | Servico | TipoDocumento | Referencia | CodReceita, 1}}},
    };
    return t;
}

// A plain text search of the code inside the list: "23" is found in "22, 23, 24". The code must
// therefore have the full width used in the lists. The empty code is ruled out first because an
// empty text counts as contained in every text and would match the first rule.
bool Em(const QString& codigo, const char* lista) {
    return !codigo.isEmpty() && QLatin1String(lista).contains(codigo);
}

}  // namespace

// Builds the controls once, with names made from the bank's suffix; the methods that show and
// enable them later find many of them by those names. SubAbas must already hold the sub-tabs named
// here, and modalidades_ must be set, because the edits are bound to it on creation.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaineisTributo() {
    for (const auto& [nome, sufixo] :
         {std::pair{"TabTributoBB", "BB"}, std::pair{"TabTributoReal", "Real"}, std::pair{"TabTributoUnb", "Unb"},
          std::pair{"TabTributoItau", "Itau"}, std::pair{"TabTributoSantander", "Santander"},
          std::pair{"TabTributoBradesco", "Bradesco"}}) {
        ui::TabSheet* sub = SubAbas.at(QLatin1String(nome));
        const QString suf = QLatin1String(sufixo);
        // Position counter of the current sub-tab. It starts again at 0 for each bank, and the
        // lambda below advances it at each call, so the order of the calls fixes the layout.
        int n = 0;
        auto painel = [&](const QString& nomePainel, const QString& nomeRotulo, const QString& texto, const char* coluna,
                          const QString& nomeEdit = QString()) {
            auto* p = new ui::Panel(this, nomePainel, sub);
            p->SetCaption(QString());
            // Two columns: 376 is the width of 370 plus a gap of 6, and 50 is the height of 46
            // plus a gap of 4. The fourth panel, n = 3, lands at x = 8 + 376 = 384 and y = 8 + 50
            // = 58.
            p->SetBounds(8 + (n % 2) * 376, 8 + (n / 2) * 50, 370, 46);
            ++n;
            auto* l = new ui::Label(this, nomeRotulo, p);
            l->SetCaption(texto);
            l->SetBounds(4, 3, 300, 15);
            // Without a name of its own the edit takes the panel's, with "pnl" replaced by "edt":
            // pnlNumReferenciaBB gives edtNumReferenciaBB. MostraPaineisTributo builds that same
            // name to enable or disable the reference.
            auto* e = new ui::DBEdit(this, nomeEdit.isEmpty() ? QStringLiteral("edt") + nomePainel.mid(3) : nomeEdit, p);
            e->SetBounds(4, 20, 200, 21);
            // The sub-tabs of all six banks bind to the same columns of the same source, so a
            // column such as EXERCICIO is shared by the edits of the different tabs.
            e->Bind(modalidades_, QLatin1String(coluna));
        };
        const bool unb = suf == QLatin1String("Unb");
        for (const DefinicaoPainel& d : kPaineis) {
            // On the other five sub-tabs this panel does not exist, so later lookups of it must
            // allow for a null result.
            if (d.painel == CodReceita && !unb) continue;
            const QString nomePainel = NomePainel(d, suf);
            const QString rotulo = d.painel == Periodo ? RotuloPeriodo(suf) : QStringLiteral("lbl") + nomePainel.mid(3);
            // Unibanco's revenue code and document type take their codes from the GPS list.
            QString nomeEdit;
            // Stays null for panels without this kind of lookup button; it serves as the flag for
            // the block below.
            const char* botaoUnb = nullptr;
            if (unb && d.painel == CodReceita) nomeEdit = QStringLiteral("dbeCodReceitaUnb"), botaoUnb = "psqCodPagGPSUnb";
            if (unb && d.painel == TipoDocumento) nomeEdit = QStringLiteral("dbeTipoDocUnb"), botaoUnb = "psqTipoDocUnb";
            painel(nomePainel, rotulo, QString::fromUtf8(d.texto), d.coluna, nomeEdit);
            if (botaoUnb) {
                // The lambda has just created this edit under the same name, so the result is used
                // without a null test. The width drops from 200 to 80 to leave room for the button
                // at x = 86.
                auto* e = findChild<ui::DBEdit*>(nomeEdit);
                e->SetBounds(4, 20, 80, 21);
                auto* b = new ui::SpeedButton(this, QLatin1String(botaoUnb), findChild<ui::Panel*>(nomePainel));
                b->SetCaption(QStringLiteral("..."));
                b->SetHint(QStringLiteral("Pesquisa Banco"));
                b->SetBounds(86, 20, 23, 21);
            }
            if (d.painel != Gps) continue;
            // The GPS code has its lookup and its description beside it.
            auto* p = findChild<ui::Panel*>(nomePainel);
            // The edit's name follows the panel's, so on "Itau" it is edtCodigoPagamento without
            // suffix, while the button and the description below get the suffix on each tab.
            auto* e = findChild<ui::DBEdit*>(QStringLiteral("edt") + nomePainel.mid(3));
            e->SetBounds(4, 20, 80, 21);
            auto* b = new ui::SpeedButton(this, QStringLiteral("psqCodigoPagamento") + suf, p);
            b->SetCaption(QStringLiteral("..."));
            b->SetBounds(86, 20, 23, 21);
            auto* t = new ui::DBText(this, QStringLiteral("txtCodigoPagamento") + suf, p);
            t->SetBounds(114, 23, 250, 15);
            t->Bind(modalidades_, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        }
        // This panel has no bit and no row in kPaineis. It takes the next free place after the
        // table's panels: with the eleven of the other banks n is 11, which gives x = 384 and y =
        // 258.
        painel(QStringLiteral("pnlFGTS") + suf, QStringLiteral("lblFGTS") + suf, QStringLiteral("Identificador FGTS"),
               "ID_FGTS");
    }

    // Santander: the title's remark for the electronic payment, under the credit's favoured party.
    pnlObservacao = new ui::Panel(this, QStringLiteral("pnlObservacao"), SubAbas.at(QStringLiteral("TabCreditoCCSantander")));
    pnlObservacao->SetCaption(QString());
    pnlObservacao->SetBounds(8, 160, 748, 90);
    auto* lo = new ui::Label(this, QStringLiteral("lblObservacao"), pnlObservacao);
    lo->SetCaption(QStringLiteral("Observação Pagamento Eletrônico"));
    lo->SetBounds(4, 4, 300, 15);
    memObservacao = new ui::Memo(this, QStringLiteral("memObservacao"), pnlObservacao);
    memObservacao->SetBounds(4, 22, 738, 62);
    // The memo is bound to no field. MostraFormaLancamentoSantander fills it from the list form's
    // query, so text typed here would not be stored.
    memObservacao->SetReadOnly(true);

    // HSBC: the GPS payment code of the federal taxes.
    ui::TabSheet* credito = SubAbas.at(QStringLiteral("TabSheet1"));
    auto* lg = new ui::Label(this, QStringLiteral("lblCodigoPagamentoINSS"), credito);
    lg->SetCaption(QStringLiteral("Código Pagamento INSS"));
    lg->SetBounds(8, 140, 160, 15);
    auto* eg = new ui::DBEdit(this, QStringLiteral("DBEdit11"), credito);
    eg->SetBounds(8, 158, 80, 21);
    eg->Bind(modalidades_, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    auto* bg = new ui::SpeedButton(this, QStringLiteral("SpeedButton9"), credito);
    bg->SetCaption(QStringLiteral("..."));
    bg->SetBounds(90, 158, 23, 21);
    auto* dg = new ui::DBText(this, QStringLiteral("txtCodigoPagamentoINSS"), credito);
    dg->SetBounds(118, 161, 620, 15);
    dg->Bind(modalidades_, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    // These four controls stand directly on the sub-tab, with no panel around them that could be
    // hidden as a whole. They are kept together so that MostraGpsHSBC can switch them as one; a
    // control added to the group belongs in this list too.
    ControlesGpsHSBC = {lg, eg, bg, dg};
    MostraGpsHSBC(false);
    CriaTiposServico();

    // Citibank's branch of the administrative cheque, and Real's vehicle-tax installment.
    auto painel = [this](const char* sub, const char* nome, const char* texto, const char* coluna, int y) {
        // Unlike the panels of the loop above, these two are kept as members, because
        // MostraExtrasBanco reaches them by pointer and not by name.
        auto* p = new ui::Panel(this, QLatin1String(nome), SubAbas.at(QLatin1String(sub)));
        p->SetCaption(QString());
        p->SetBounds(8, y, 370, 46);
        auto* l = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome).mid(3), p);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(4, 3, 300, 15);
        auto* e = new ui::DBEdit(this, QStringLiteral("edt") + QLatin1String(nome).mid(3), p);
        e->SetBounds(4, 20, 120, 21);
        e->Bind(modalidades_, QLatin1String(coluna));
        return p;
    };
    pnlFilialCtb = painel("TabCreditoCCCtb", "pnlFilialCtb", "Filial", "CODIGO_FILIAL", 160);
    pnlParcelaIpvaReal = painel("TabIpvaReal", "pnlParcelaIpvaReal", "N° Parcela", "NUMERO_PARCELA_NOTIFICACAO", 8);
}

// Real and Citibank: the panels their formas use beside the sub-tab; the FGTS boxes of the bills.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraExtrasBanco(const QString& sufixo, const QString& codigo) {
    // The suffix chooses the bank, and a suffix that is none of the three tested here changes
    // nothing. The code is compared whole, so "073" must come with its three digits.
    if (sufixo == QLatin1String("Real")) {
        // Shown for each code but "27", the empty code included.
        pnlParcelaIpvaReal->SetVisible(codigo != QLatin1String("27"));
        ckPagFGTSReal->SetVisible(codigo == QLatin1String("11"));
    }
    if (sufixo == QLatin1String("BB")) ckPagFGTSBB->SetVisible(codigo == QLatin1String("11"));
    if (sufixo == QLatin1String("Ctb")) pnlFilialCtb->SetVisible(codigo == QLatin1String("073"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraGpsHSBC(bool visivel) {
    for (ui::Control* c : ControlesGpsHSBC) c->SetVisible(visivel);
}

// Finds the rule of the code, shows or hides the panels, sets caption and enabled state, then
// closes up what is left. For "BB" and "17" the rule is Periodo | Outras: the period goes to x = 8
// and the other entities to x = 384, both at y = 8.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaineisTributo(const QString& sufixo, const QString& codigo) {
    const auto it = RegrasTributo().find(sufixo);
    if (it == RegrasTributo().end()) return;
    const RegraTributo* regra = nullptr;
    for (const RegraTributo& r : it->second)
        if (Em(codigo, r.codigos)) {
            // Points into the static table, so it remains valid after the loop. The first match
            // wins, which makes the order of the rules count if a code stands in two of them.
            regra = &r;
            break;
        }
    // A bill with barcode (or a code of no tax) shows no tax panel.
    const unsigned paineis = regra ? regra->paineis : 0;
    // Each panel is set, not just the wanted ones, so that nothing remains from the code chosen
    // before. The null test covers CodReceita, which exists on one sub-tab only.
    for (const DefinicaoPainel& d : kPaineis)
        if (auto* p = findChild<ui::Panel*>(NomePainel(d, sufixo))) p->SetVisible((paineis & d.painel) != 0);
    // The table's panels are all hidden at this point, so there is no period caption to set and no
    // layout to close up.
    if (!regra) return;
    // A null text goes with a hidden period, as in the rule "19" of "Real"; the label then keeps
    // its last caption.
    if (regra->periodo)
        if (auto* l = findChild<ui::Label*>(RotuloPeriodo(sufixo))) l->SetCaption(QString::fromUtf8(regra->periodo));
    // With -1 the edit stays as it was. On "Santander" the codes "16" and "17" both show the
    // reference, but "16" lets it be typed (1) and "17" locks it (0).
    if (regra->referencia >= 0)
        if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtNumReferencia") + sufixo))
            e->SetEnabled(regra->referencia == 1);
    if (ui::Panel* fgts = findChild<ui::Panel*>(QStringLiteral("pnlFGTS") + sufixo)) fgts->SetVisible(false);
    // The revenue code panel is shown for "05", "06" and "07", but its lookup button only for
    // "07"; for the other two the code is typed.
    if (sufixo == QLatin1String("Unb"))
        if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("psqCodPagGPSUnb")))
            b->SetVisible(codigo == QLatin1String("07"));
    // The shown panels close up, two per row, in their order.
    int n = 0;
    // This second pass must come after the visibility is set, since it reads it back and counts
    // only the shown panels. For "Santander" and "22" the fifth shown panel is the service type: n
    // = 4 puts it at x = 8 and y = 108.
    for (const DefinicaoPainel& d : kPaineis) {
        auto* p = findChild<ui::Panel*>(NomePainel(d, sufixo));
        if (!p || !p->Visible()) continue;
        p->SetBounds(8 + (n % 2) * 376, 8 + (n / 2) * 50, 370, 46);
        ++n;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSantander(const QString& codigo) {
    // Every sub-tab reads the chosen forma; the tax ones say they carry no barcode.
    QString texto = dbFormaLancamentoSantander->ItemIndex() >= 0 ? dbFormaLancamentoSantander->Text() : QString();
    // With no entry chosen in the combo, the description stored in the current row is used;
    // Linha() can be null, and then the text stays empty.
    if (texto.isEmpty() && Linha()) texto = Linha()->FieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->AsString();
    ui::PageControl* paginas = PaginasBanco.at(TabSantander);
    for (int i = 0; i < paginas->PageCount(); ++i) {
        ui::TabSheet* p = paginas->Pages(i);
        const bool tributo = p->Name() == QLatin1String("TabTributoSantander") || p->Name() == QLatin1String("TabIpvaSantander");
        // All sub-tabs of the bank get the same text, so the caption tells the chosen forma
        // whichever one is open. Only the two tax sub-tabs get the prefix.
        p->SetCaption(tributo ? QStringLiteral("Tributos e Impostos SEM código de barras - ") + texto : texto);
    }
    const bool observacao = Em(codigo, "01, 05, 10, 20, 03");
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    // The remark comes from the current row of the list form's query. It is emptied when there is
    // no list or the query is closed, so the remark of an earlier title does not stay on screen.
    memObservacao->SetText(lista && lista->Q_TituloPagar.Active()
                               ? lista->Q_TituloPagar.FieldByName(QStringLiteral("OBSERVACAO_PAGFOR"))->AsString()
                               : QString());
    pnlObservacao->SetVisible(observacao);
}

namespace {

// One option of a radio group. Its index in the table is also the index of its button, which
// HabilitaTiposServico depends on.
struct TipoServico {
    const char* valor;
    const char* texto;
    const char* codigos;  // the formas that enable it
};
// Bradesco CNAB 240's purposes of the credit, and Unibanco's service types.
constexpr TipoServico kServicosBradesco[] = {
    {"01", "Crédito em Conta", "01, 02, 03, 05, 10, 41"},
    {"02", "Aluguel/Condomínio", "01, 02, 03, 10, 41"},
    {"03", "Duplicata/Títulos", "01, 02, 03, 05, 10, 30, 31, 41, 43"},
    {"04", "Dividendos", "16, 17, 18, 19, 21, 22, 25, 27"},
    {"05", "Mensalidade Escolar", "01, 02, 03, 04, 10, 41"},
    {"06", "Salários", "01, 02, 03, 05, 10, 41"},
    {"07", "Fornecedores", "01, 02, 03, 10, 41"},
    {"08", "Câmbios/Fundos/Bolsa", "01, 02, 03, 10, 41"},
    {"09", "Repasse de Arrecadação/Pagamento de Tributos", "01, 02, 03, 05, 06, 10, 30, 31, 41, 43"},
};
// An empty forma enables the payment-order kinds.
constexpr TipoServico kServicosUnibanco[] = {
    {"1", "Salários", "01, 02"},       {"2", "Fornecedores", "01, 02"},
    {"3", "Terceiros", "01, 02"},      {"4", "Serviços", "01, 02"},
    {"7", "Ordem de Pagamento", "04"}, {"8", "Cheque Administrativo", "04"},
};
// Itaú's purposes of the payment; "90" and "98" are left as they are (no codes).
constexpr TipoServico kServicosItau[] = {
    {"10", "Dividendos", "01, 02, 03, 05, 10, 41"},
    {"15", "Debêntures", "01, 02, 03, 10, 41"},
    {"20", "Fornecedores", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43"},
    {"22", "Tributos", "16, 17, 18, 19, 21, 22, 25, 27, 28, 29"},
    {"30", "Salários", "01, 02, 03, 10, 41, 60"},
    {"40", "Fundos De Investimentos", "01, 02, 03, 05, 10, 41"},
    {"50", "Sinistros De Seguros", "01, 02, 03, 10, 41"},
    {"60", "Despesas Viajante Em Trânsito", "01, 02, 03, 10, 41"},
    {"80", "Representantes Autorizados", "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43"},
    {"90", "90", nullptr},
    {"98", "98", nullptr},
};
// The service types of a bank slip, by code.
constexpr TipoServico kServicosBoletoItau[] = {
    {"20", "20", "13, 30, 31"}, {"98", "98", "13, 30, 31"}, {"22", "22", "19, 28"}};
// Differs from the table above only in "20", which forma "13" does not enable here. The values and
// their order must stay equal to the other table, because the buttons are created from that one
// and enabled from this one.
constexpr TipoServico kServicosBoletoBradesco[] = {
    {"20", "20", "30, 31"}, {"98", "98", "13, 30, 31"}, {"22", "22", "19, 28"}};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaTiposServico() {
    // The tables are arrays of different lengths, so the parameter is generic and keeps the array
    // type, which the loop below needs.
    auto grupo = [this](const char* sub, const char* nome, const auto& tipos, int colunas, int altura) {
        auto* rg = new ui::DBRadioGroup(this, QLatin1String(nome), SubAbas.at(QLatin1String(sub)));
        rg->SetCaption(QStringLiteral("Tipo Serviço"));
        QStringList itens, valores;
        // Texts and values are filled in step, since the group pairs them by position: the text
        // chosen at index 2 stores the value at index 2.
        for (const TipoServico& t : tipos) {
            itens << QString::fromUtf8(t.texto);
            valores << QLatin1String(t.valor);
        }
        rg->SetItems(itens);
        rg->SetValues(valores);
        rg->SetColumns(colunas);
        rg->SetBounds(8, 160, 748, altura);
        rg->Bind(modalidades_, QStringLiteral("FINALIDADE_DOC"));
        return rg;
    };
    rgTipoServicoBradesco = grupo("TabCreditoCCBradesco", "rgTipoServicoBradesco", kServicosBradesco, 2, 124);
    rgTipoServicoUnb = grupo("TabCreditoCCUnb", "rgTipoServicoUnb", kServicosUnibanco, 3, 64);
    rgTipoServicoItau = grupo("TabCreditoCCItau", "rgTipoServicoItau", kServicosItau, 3, 100);
    // Beside the layout kind of the bank-slip sub-tabs.
    for (const char* sufixo : {"BB", "Real", "Itau", "Bradesco"}) {
        const QString sub = QStringLiteral("TabDupBancaria") + QLatin1String(sufixo);
        // All four banks get the same three options here, and HabilitaTiposServico makes the
        // difference between them. The names are temporaries that live until the end of this
        // statement, long enough for the call to use them.
        ui::DBRadioGroup* rg = grupo(sub.toLatin1().constData(),
                                     (QStringLiteral("rgTipoServicoBoleto") + QLatin1String(sufixo)).toLatin1().constData(),
                                     kServicosBoletoItau, 3, 44);
        // Replaces the bounds that grupo gave, which are meant for the account-credit sub-tabs.
        rg->SetBounds(316, 8, 240, 44);
        TiposServicoBoleto[QLatin1String(sufixo)] = rg;
    }
    // Unibanco's clearing chamber.
    auto* camara = new ui::DBRadioGroup(this, QStringLiteral("rgCamaraCompensacaoUnb"), SubAbas.at(QStringLiteral("TabCreditoCCUnb")));
    camara->SetCaption(QStringLiteral("Câmara Compensação"));
    camara->SetItems({QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("TED Especial")});
    // In the same order as the items above: "DOC" stores "5", "TED" stores "7" and "TED Especial"
    // stores "8". HabilitaTiposServico addresses the last one by its index 2, so the order may not
    // change alone.
    camara->SetValues({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("8")});
    camara->SetColumns(3);
    camara->SetBounds(8, 230, 360, 44);
    camara->Bind(modalidades_, QStringLiteral("CODIGO_COMPENSACAO"));
    rgCamaraCompensacaoUnb = camara;
}

// Enables the options that the chosen forma allows. Only the buttons' enabled state changes: the
// stored FINALIDADE_DOC is not touched, even when its option becomes disabled.
void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaTiposServico(const QString& sufixo, const QString& codigo) {
    auto aplica = [&](ui::DBRadioGroup* rg, const auto& tipos, bool vazioLiga) {
        int i = 0;
        for (const TipoServico& t : tipos) {
            if (!t.codigos) {
                // The option keeps its state, but the index must still advance, or each later
                // option would act on the button before its own.
                ++i;
                continue;
            }
            // The second part serves the empty forma, which Em never matches. With vazioLiga set
            // it turns on the options whose list is exactly "04"; with forma "01" those two are
            // off and the first four are on.
            const bool liga = Em(codigo, t.codigos) || (vazioLiga && codigo.isEmpty() && QLatin1String(t.codigos) == QLatin1String("04"));
            if (QAbstractButton* b = rg->ItemButton(i)) b->setEnabled(liga);
            ++i;
        }
    };
    if (sufixo == QLatin1String("Bradesco")) aplica(rgTipoServicoBradesco, kServicosBradesco, false);
    if (sufixo == QLatin1String("Unb")) {
        aplica(rgTipoServicoUnb, kServicosUnibanco, true);
        if (QAbstractButton* b = rgCamaraCompensacaoUnb->ItemButton(2)) b->setEnabled(codigo == QLatin1String("01"));
    }
    if (sufixo == QLatin1String("Itau")) aplica(rgTipoServicoItau, kServicosItau, false);
    // Only four banks have a group on the bank-slip sub-tab, so the suffix is looked up with find
    // and the others leave here.
    const auto boleto = TiposServicoBoleto.find(sufixo);
    if (boleto == TiposServicoBoleto.end()) return;
    if (sufixo == QLatin1String("Itau")) aplica(boleto->second, kServicosBoletoItau, false);
    if (sufixo == QLatin1String("Bradesco")) aplica(boleto->second, kServicosBoletoBradesco, false);
    // Banco do Brasil and Real: the whole choice, but for their own bank slips.
    if (sufixo == QLatin1String("BB") || sufixo == QLatin1String("Real"))
        boleto->second->SetEnabled(!Em(codigo, "30, 31"));
}
