/*
 * Builds and runs the edit form for one new title of a conversion, bound through DS_Titulo to the
 * record in MainTable. Eight coded fields share one scheme: an index from Campo picks the edit,
 * the search button, the lookup query and the dataset field. A button click or F3 goes to
 * Pesquisa, which writes the chosen code into the record and then calls Sai; leaving the edit
 * calls Sai directly, and Sai refreshes the description beside the code. FormShow has to run
 * before the controls have data, since it connects the dataset and reads the setting that
 * SqlEmpenhos and Pesquisa depend on.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/settlement/U_MontaDetalheRecebimento.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {
// The values are positions, not just labels: codigos and descricoes in the constructor and campos
// in Pesquisa are indexed by them, so a new entry must go into the same place in all of these.
// Campos stays last because it serves as the count, 8 here. Moeda has no case of its own in
// Pesquisa and Sai; it is what their default branches handle.
enum Campo { Local, Empresa, Especie, Agente, Empenho, EspecieCobranca, Banco, Moeda, Campos };

// Serves both Local and Empresa. The name comes first and the code second because Pesquisa takes
// column 2 as the result unless a case changes it. The permission test limits the list to
// companies the function answers 1 for.
const QString SqlEmpresas = QStringLiteral(
    "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM VELDA_FIS.EMPRESA\n"
    " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY "
    "RAZAO_SOCIAL");

// Treats a null and a text of blanks alike, so a code field holding only spaces counts as not
// filled in.
bool Vazio(data::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}
}  // namespace

// Lays the form out from top to bottom with y as the running position, and hooks up the handlers.
// The controls are tied to DS_Titulo here, but that source gets its dataset only in FormShow, so
// nothing in this constructor may read the record.
TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(
    TF_Recebimento_Titulo_Conversao* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe")), dialogo(owner) {
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    SetClientWidth(600);
    SetClientHeight(420);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    const TMontaDetalheRecebimento monta{this, painel, &DS_Titulo};
    int y = 8;
    monta.Rotulo(QStringLiteral("Label1"), QStringLiteral("Chave"), 8, y + 3, 110);
    DBText_Chave = monta.Texto(QStringLiteral("DBText_Chave"), "SEQUENCIAL_TITULO_RECEBER", 122, y + 3, 80);
    monta.Rotulo(QStringLiteral("Label2"), QStringLiteral("Número"), 214, y + 3, 50);
    DBEdit_Numero = monta.Campo(QStringLiteral("DBEdit_Numero"), "NUMERO_TITULO", 268, y, 110);
    monta.Rotulo(QStringLiteral("Label3"), QStringLiteral("Origem"), 394, y + 3, 46);
    DBEdit_Origem = monta.Campo(QStringLiteral("DBEdit_Origem"), "ORIGEM", 444, y, 30);
    DBEdit_Origem->SetReadOnly(true);
    DBEdit_Origem->SetColor(ui::clBtnFace);
    y += 26;
    // One row per Campo value, in the same order. The third and fourth entries are addresses of
    // the member pointers, so the loop can fill the members in. A null last entry means that the
    // name has no field in the dataset to bind to; for Empresa and Banco a plain label is created
    // after the loop instead.
    const std::tuple<const char*, const char*, ui::DBEdit**, ui::SpeedButton**, const char*> codigos[] = {
        {"Local", "CODIGO_EMPRESA_LOCAL", &DBEdit_Local, &b_local, "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {"Empresa", "CODIGO_EMPRESA", &DBEdit_Empresa, &b_empresa, nullptr},
        {"Espécie", "CODIGO_ESPECIE", &DBEdit_Especie, &b_especie, "DESCRICAO_ESPECIE_TITULO"},
        {"Agente", "CODIGO_REPRESENTANTE", &DBEdit_Agente, &b_agente, "RAZAO_SOCIAL_REPRESENTANTE"},
        {"Empenho", "CODIGO_EMPENHO", &DBEdit_Empenho, &b_empenho, "DESCRICAO_EMPENHO"},
        {"Espécie Cobrança", "ID_ESPECIE_COBRANCA", &DBEdit_EspecieCobranca, &b_especie_cobranca,
         "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "CODIGO_BANCO", &DBEdit_Banco, &b_banco, nullptr},
        {"Moeda", "CODIGO_INDICE", &DBEdit_Moeda, &b_moeda, "DESCRICAO_INDICE"},
    };
    // Must be null in exactly the rows where codigos has no description field, positions 1 and 6.
    // The loop tests only the codigos entry before it writes through this pointer.
    ui::DBText** descricoes[] = {&DBText_Local,  nullptr,         &DBText_Especie,
                                 &DBText_Agente, &DBText_Empenho, &DBText_EspecieCobranca,
                                 nullptr,        &DBText_Moeda};
    // The first row is at y = 34 (8 + 26) and each row adds 24, so after eight rows y is 226,
    // where the client line starts.
    for (int i = 0; i < Campos; ++i) {
        // The handlers set below copy i and the button pointer, because they run long after this
        // loop and its local table are gone.
        const auto& [titulo, campo, e, b, descricao] = codigos[i];
        auto* l = monta.Rotulo(QStringLiteral("LabelCodigo%1").arg(i), QString::fromUtf8(titulo), 8, y + 3, 110);
        // Kept because FormShow changes this caption according to the chart of accounts setting.
        if (i == Empenho) Label_Empenho = l;
        *e = monta.Campo(QStringLiteral("DBEdit_%1").arg(i), campo, 122, y, 70);
        (*e)->SetName(QString());
        *b = monta.Botao(QStringLiteral("b_codigo%1").arg(i), 194, y);
        if (descricao) *descricoes[i] = monta.Texto(QStringLiteral("DBText_%1").arg(i), descricao, 222, y + 3, 370);
        (*e)->OnExit = [this, i](ui::Component&) { Sai(i); };
        (*b)->OnClick = [this, i](ui::Component&) { Pesquisa(i); };
        (*e)->OnKeyDown = [b = *b](ui::Control&, int& key, ui::TShiftState shift) {
            // F3 works as the search button only without Shift, Ctrl or Alt and only while the
            // button is enabled. Zeroing key marks the keystroke as handled, so it is not
            // processed further.
            if (key == ui::VK_F3 && shift == 0 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
        y += 24;
    }
    // The system's own component names.
    const std::pair<ui::DBEdit*, const char*> nomes[] = {
        {DBEdit_Local, "DBEdit_Local"},     {DBEdit_Empresa, "DBEdit_Empresa"},
        {DBEdit_Especie, "DBEdit_Especie"}, {DBEdit_Agente, "DBEdit_Agente"},
        {DBEdit_Empenho, "DBEdit_Empenho"}, {DBEdit_EspecieCobranca, "DBEdit_EspecieCobranca"},
        {DBEdit_Banco, "DBEdit_Banco"},     {DBEdit_Moeda, "DBEdit_Moeda"}};
    // The loop created the edits under numbered names and cleared those again; the final names can
    // be given only now, once all eight members are filled.
    for (const auto& [e, n] : nomes) e->SetName(QLatin1String(n));
    // These two labels are placed after the loop, so their row is worked out by hand: Empresa is
    // row 1, 8 + 26 + 24 + 3 = 61, and Banco is row 6, 8 + 26 + 144 + 3 = 181. A change in row
    // height or in the order of Campo has to be repeated here.
    Label_NomeEmpresa = monta.Rotulo(QStringLiteral("Label_NomeEmpresa"), QString(), 222, 8 + 26 + 24 + 3, 370);
    Label_NomeBanco = monta.Rotulo(QStringLiteral("Label_NomeBanco"), QString(), 222, 8 + 26 + 24 * 6 + 3, 370);
    monta.Rotulo(QStringLiteral("Label4"), QStringLiteral("Cliente"), 8, y + 3, 110);
    DBText_Cliente = monta.Texto(QStringLiteral("DBText_Cliente"), "CODIGO_CLIENTE", 122, y + 3, 70);
    // Not bound to the dataset: FormShow fills it once per opening from RAZAO_SOCIAL_CLIENTE.
    Label_NomeCliente = monta.Rotulo(QStringLiteral("Label_NomeCliente"), QString(), 222, y + 3, 370);
    y += 24;
    monta.Rotulo(QStringLiteral("Label5"), QStringLiteral("Emissão"), 8, y + 3, 110);
    DBEdit_Emissao = monta.Campo(QStringLiteral("DBEdit_Emissao"), "DATA_EMISSAO", 122, y, 90);
    monta.Rotulo(QStringLiteral("Label6"), QStringLiteral("Vencimento Original"), 222, y + 3, 120);
    DBEdit_VencimentoOriginal =
        monta.Campo(QStringLiteral("DBEdit_VencimentoOriginal"), "DATA_VENCIMENTO_ORIGINAL", 346, y, 90);
    monta.Rotulo(QStringLiteral("Label7"), QStringLiteral("Vencimento"), 444, y + 3, 66);
    DBEdit_Vencimento = monta.Campo(QStringLiteral("DBEdit_Vencimento"), "DATA_VENCIMENTO", 512, y, 80);
    y += 24;
    monta.Rotulo(QStringLiteral("Label8"), QStringLiteral("Valor"), 8, y + 3, 110);
    DBEdit_Valor = monta.Campo(QStringLiteral("DBEdit_Valor"), "VALOR", 122, y, 90);
    monta.Rotulo(QStringLiteral("Label9"), QStringLiteral("Multa"), 222, y + 3, 40);
    DBEdit_Multa = monta.Campo(QStringLiteral("DBEdit_Multa"), "MULTA", 266, y, 70);
    monta.Rotulo(QStringLiteral("Label10"), QStringLiteral("Mora Diária"), 346, y + 3, 70);
    DBEdit_Mora = monta.Campo(QStringLiteral("DBEdit_Mora"), "MORA_DIARIA", 420, y, 70);
    y += 24;
    monta.Rotulo(QStringLiteral("Label11"), QStringLiteral("Desconto"), 8, y + 3, 110);
    DBEdit_Desconto = monta.Campo(QStringLiteral("DBEdit_Desconto"), "DESCONTO", 122, y, 60);
    monta.Rotulo(QStringLiteral("Label12"), QStringLiteral("%  até"), 188, y + 3, 40);
    DBEdit_DataDesconto = monta.Campo(QStringLiteral("DBEdit_DataDesconto"), "DATA_DESCONTO", 232, y, 90);
    monta.Rotulo(QStringLiteral("Label13"), QStringLiteral("Despesas"), 346, y + 3, 70);
    DBEdit_Despesas = monta.Campo(QStringLiteral("DBEdit_Despesas"), "DESPESAS", 420, y, 70);
    y += 24;
    monta.Rotulo(QStringLiteral("Label14"), QStringLiteral("Nº Título Banco"), 8, y + 3, 110);
    DBEdit_TituloBanco = monta.Campo(QStringLiteral("DBEdit_TituloBanco"), "NUMERO_TITULO_BANCO", 122, y, 150);
    y += 24;
    monta.Rotulo(QStringLiteral("Label15"), QStringLiteral("Observação"), 8, y + 3, 110);
    DBMemo_Observacao = new ui::DBMemo(this, QStringLiteral("DBMemo_Observacao"), painel);
    DBMemo_Observacao->SetBounds(122, y, 470, 24);
    DBMemo_Observacao->Bind(&DS_Titulo, QStringLiteral("OBSERVACAO"));
    DBMemo_Observacao->SetMaxLength(1024);
    FirstTabField = DBEdit_Local;

    // While a title is being inserted, its due date follows the original due date. An existing
    // title keeps its own due date, as any state other than insert leaves at once.
    DBEdit_VencimentoOriginal->OnExit = [this](ui::Component&) {
        data::Query& t = *MainTable;
        if (t.State() != data::dsInsert) return;
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
            ->SetValue(t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value());
        // The copied date is then closed to typing and the focus moves past it to Moeda. The field
        // stays disabled until FormShow enables it again for the next title.
        DBEdit_Vencimento->SetEnabled(false);
        if (DBEdit_Moeda->CanFocus()) DBEdit_Moeda->SetFocus();
    };
    // Reopens the date that the next handler may have disabled, so a user who goes back to enter a
    // discount can reach it again.
    DBEdit_Desconto->OnEnter = [this](ui::Component&) { DBEdit_DataDesconto->SetEnabled(true); };
    // A discount date makes sense only with a discount. With DESCONTO at 0 the date is emptied,
    // disabled and skipped in favour of Despesas; with 2, for example, the handler returns and the
    // date can be typed.
    DBEdit_DataDesconto->OnEnter = [this](ui::Component&) {
        data::Query& t = *MainTable;
        if (t.FieldByName(QStringLiteral("DESCONTO"))->AsFloat() != 0) return;
        // The field is cleared only in an editing state, so merely moving through a title that is
        // being viewed does not try to change it.
        if (detalhe::EmEdicao(&t)) t.FieldByName(QStringLiteral("DATA_DESCONTO"))->Clear();
        DBEdit_DataDesconto->SetEnabled(false);
        if (DBEdit_Despesas->CanFocus()) DBEdit_Despesas->SetFocus();
    };
}

// Prepares the form for the title now in MainTable. The dataset is connected before the base class
// runs, and the names that are not bound to fields are filled in afterwards.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(ui::Component& sender) {
    DS_Titulo.SetDataSet(MainTable);
    // Undoes the disabling left behind when an earlier title was inserted; the form object may be
    // shown more than once.
    DBEdit_Vencimento->SetEnabled(true);
    TF_DetailGrid2::FormShow(sender);
    data::Query& t = *MainTable;
    Label_NomeCliente->SetCaption(t.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->AsString());
    // Read at each showing, so a changed setting takes effect without recreating the form. A value
    // that is not a number becomes 0. Any nonzero value changes the caption, while only 1 narrows
    // the search in SqlEmpenhos.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label_Empenho->SetCaption(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil")
                                                          : QStringLiteral("Empenho"));
    DBEdit_TituloBanco->SetReadOnly(false);
    // Only these two need a lookup on opening, because their names live in labels. Sai writes
    // nothing to the record for them, so this also works when the title is only being viewed.
    for (int i : {Empresa, Banco}) Sai(i);
}

// Builds the search for CODIGO_EMPENHO, limited to groups of type R or I. The :EMPRESA parameter
// exists only in the variant for setting 1, so Pesquisa must set it under the same condition.
QString TF_Recebimento_Titulo_Conversao_Detalhe::SqlEmpenhos() const {
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I') AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
    // Keeps only codes that are also an account of the title's company, or of a company that has
    // it as a branch in FILIAL. POSSUI_FILHOS = 0 leaves out accounts that have others below them.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT "
            "F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
            "                                                                        WHERE "
            "F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            "                  AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = "
            "0)\n");
    return sql + QStringLiteral(" ORDER BY E.CODIGO_EMPENHO");
}

// Opens the shared search window for the field qual and takes over the chosen code. Each case
// supplies the query text; resultado tells which column holds the code and palavra whether the
// query has a :WordSearch parameter.
void TF_Recebimento_Titulo_Conversao_Detalhe::Pesquisa(int qual) {
    data::Query& q = *F_PesquisaGlobal->Query;
    // The query belongs to the global search form and is reused by each search here, so it is
    // closed before its text is replaced.
    q.Close();
    int resultado = 2;
    bool palavra = true;
    switch (qual) {
        case Local:
        case Empresa:
            q.SQL().SetText(SqlEmpresas);
            break;
        case Especie:
            q.SQL().SetText(QStringLiteral(
                "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM VELDA_FIN.ESPECIE_TITULO\n"
                " ORDER BY DESCRICAO"));
            // This query lists the whole table and has no :WordSearch, so the word filter has to
            // be switched off; the same goes for the currency list below.
            palavra = false;
            break;
        case Agente:
            q.SQL().SetText(
                QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\"\n"
                               "  FROM VELDA_FIN.REPRESENTANTE WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n"
                               " ORDER BY RAZAO_SOCIAL"));
            break;
        case Empenho:
            q.SQL().SetText(SqlEmpenhos());
            // The list depends on the company entered in the title at this moment, so Empresa has
            // to be filled in before this search is of use.
            if (plano_contas_unificado == 1)
                q.ParamByName(QStringLiteral("EMPRESA"))
                    ->SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
            break;
        case EspecieCobranca:
            q.SQL().SetText(
                QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
                               "  FROM VELDA_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
                               " ORDER BY DESCRICAO"));
            // Here the code is the first column, unlike in the other queries. Leaving 2 would put
            // the description into ID_ESPECIE_COBRANCA.
            resultado = 1;
            break;
        case Banco:
            q.SQL().SetText(
                QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELDA_FIN.BANCO\n"
                               " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
            break;
        default:
            q.SQL().SetText(QStringLiteral(
                "SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM VELDA_FIN.INDICE\n"
                " ORDER BY DESCRICAO"));
            palavra = false;
            break;
    }
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    QVariant valor;
    F_PesquisaGlobal->Open(valor);
    // Without a choice the method ends before Edit is called, so a cancelled search does not put
    // the title into an editing state.
    if (!valor.isValid() || valor.isNull()) return;
    data::Query& t = *MainTable;
    // Has to come before the assignment, and it also lets Sai find the record in edit and store
    // the new description.
    if (!detalhe::EmEdicao(&t)) t.Edit();
    // In the order of Campo, since qual is used directly as the index: 4 is Empenho and gives
    // CODIGO_EMPENHO.
    static const char* const campos[] = {"CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA", "CODIGO_ESPECIE",
                                         "CODIGO_REPRESENTANTE", "CODIGO_EMPENHO", "ID_ESPECIE_COBRANCA",
                                         "CODIGO_BANCO",         "CODIGO_INDICE"};
    t.FieldByName(QLatin1String(campos[qual]))->SetValue(valor);
    // Setting the field from code does not leave the edit, so its OnExit will not bring the
    // description up to date; it is done here.
    Sai(qual);
}

// Looks up the description for the code in field qual. Most descriptions are stored in fields of
// the record and so are refreshed only while it is being edited; those of Empresa and Banco go to
// labels and are refreshed in any state.
void TF_Recebimento_Titulo_Conversao_Detalhe::Sai(int qual) {
    data::Query& t = *MainTable;
    const bool editando = detalhe::EmEdicao(&t);
    auto f = [&t](const char* c) { return t.FieldByName(QLatin1String(c)); };
    // Returns the first column of the first row, or an empty QVariant when the code is not found.
    // An unknown code therefore replaces the old description with nothing instead of leaving it
    // beside the wrong code.
    auto busca = [](const QString& sql, const QVariant& v) {
        data::Query q(&Data_Base(), "Q_Descricao");
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("V"))->SetAsString(v.toString());
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    };
    switch (qual) {
        case Local:
            if (editando)
                f("RAZAO_SOCIAL_EMPRESA_ORIGEM")
                    ->SetValue(
                        busca(QStringLiteral(
                                  "SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :V"),
                              f("CODIGO_EMPRESA_LOCAL")->Value()));
            break;
        case Empresa:
            Label_NomeEmpresa->SetCaption(
                busca(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :V"),
                      f("CODIGO_EMPRESA")->Value())
                    .toString());
            break;
        // MIN reduces the result to one row even if several rows share the code; the description
        // that sorts first is then shown.
        case Especie:
            if (editando)
                f("DESCRICAO_ESPECIE_TITULO")
                    ->SetValue(busca(
                        QStringLiteral(
                            "SELECT MIN(DESCRICAO) FROM VELDA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :V"),
                        f("CODIGO_ESPECIE")->Value()));
            break;
        // The database function supplies the name, with 0 standing in for a null code, and the
        // text is cut to 40 characters.
        case Agente:
            if (editando)
                f("RAZAO_SOCIAL_REPRESENTANTE")
                    ->SetValue(busca(
                        QStringLiteral(
                            "SELECT SUBSTR(VELDA_FIN.DESCRICAO_REPRESENTANTE(NVL(:V, 0)), 1, 40) FROM DUAL"),
                        f("CODIGO_REPRESENTANTE")->Value()));
            break;
        case Empenho:
            if (editando && !Vazio(f("CODIGO_EMPENHO")))
                f("DESCRICAO_EMPENHO")
                    ->SetValue(busca(
                        QStringLiteral("SELECT DESCRICAO FROM VELDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :V"),
                        f("CODIGO_EMPENHO")->Value()));
            break;
        case EspecieCobranca:
            if (editando && !Vazio(f("ID_ESPECIE_COBRANCA")))
                f("DESCRICAO_ESPECIE_COBRANCA")
                    ->SetValue(busca(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE "
                                                    "ID_ESPECIE_COBRANCA = :V"),
                                     f("ID_ESPECIE_COBRANCA")->Value()));
            break;
        // An empty bank code clears the label without a query, so the name of a previously shown
        // bank does not remain.
        case Banco:
            Label_NomeBanco->SetCaption(
                Vazio(f("CODIGO_BANCO"))
                    ? QString()
                    : busca(QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :V"),
                            f("CODIGO_BANCO")->Value())
                          .toString());
            break;
        // Moeda needs two columns, so it runs its own query instead of busca: the description goes
        // into the record, and the mask sets how the three amounts are displayed. The mask changes
        // only the display, not the stored values, and so is applied outside editing too.
        default: {
            data::Query q(&Data_Base(), "Q_Indice");
            q.SQL().SetText(
                QStringLiteral("SELECT DESCRICAO, MASCARA FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :V"));
            q.ParamByName(QStringLiteral("V"))->SetAsString(f("CODIGO_INDICE")->AsString());
            q.Open();
            if (editando) f("DESCRICAO_INDICE")->SetValue(q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
            // An index without a mask keeps the amounts' own format.
            const QString mascara = q.IsEmpty() ? QString() : q.Fields(1)->AsString();
            if (!mascara.isEmpty())
                for (const char* c : {"VALOR", "MULTA", "DESPESAS"}) f(c)->SetDisplayFormat(mascara);
            break;
        }
    }
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Grava() {
    // The new title is committed when saved, in a goods return as well: "&Cancela" of the conversion
    // deletes it again.
    TF_DetailGrid2::Grava();
}

// With devolucao set the base class's closing steps are skipped and action keeps the value the
// caller passed in. Otherwise the base class handles the closing.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    if (devolucao) return;
    TF_DetailGrid2::FormClose(sender, action);
}
