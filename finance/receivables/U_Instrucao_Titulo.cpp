/*
 * Queues collection instructions for open receivable titles and writes them to the database when
 * the user confirms. Titles come from Q_Titulo, whose SQL is composed from the search controls;
 * b_adicionaClick copies the chosen ones into the pending set Q_Instrucao, and b_confirmarClick
 * turns each pending row into an INSTRUCAO_TITULO record. The flag devolucao switches the screen
 * to a goods return: the list is then not rebuilt by the search, the complement comes from
 * dados_devolucao, rows are committed one at a time, and FormClose may undo them. FormCreate has
 * to run before titles are added, because it creates the detail dialog and the account holder;
 * FormShow then resets the state of one round. Parametros fills the parameters just before a query
 * opens, so a method can change the SQL and simply reopen.
 */
#include "finance/receivables/U_Instrucao_Titulo.h"

#include <QDate>
#include <cmath>
#include <cstdint>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Set by FormCreate to the instance being created and cleared by that instance's destructor, so it
// is null while no screen exists.
TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

const QString Atencao = QStringLiteral(".:: Atenção ::.");

// The columns every text of the title list selects, under the names the grid, the search and the
// sort use.
const QString ColunasTitulo = QStringLiteral(
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\n"
    "       %1 \"Especie\", %2 \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
    "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\n"
    "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n");
// Zero switches a condition off: with :empresa = 0 titles of every company pass, with :empresa = 3
// just those of company 3. Parametros supplies both values. The text starts with AND, so it has to
// follow an existing WHERE.
const QString FiltroEmpresa = QStringLiteral(
    "   AND (:empresa = 0 OR T.CODIGO_EMPRESA = :empresa)\n"
    "   AND (:codigo_empresa_local = 0 OR T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local)\n");

// The view already offers the species code and the description as columns, so they fill %1 and %2
// directly. periodo lands at the end of the WHERE, hence it must be empty or begin with AND.
QString TextoTitulos(const QString& periodo) {
    return ColunasTitulo.arg(QStringLiteral("T.CODIGO_ESPECIE"), QStringLiteral("T.DESCRICAO_TITULO")) +
           QStringLiteral("  FROM VELDA_FIN.V_TITULO_RECEBER T\n WHERE T.DATA_BAIXA IS NULL\n") + FiltroEmpresa + periodo;
}

// Finds open titles tied to an order on a ROMANEIO that has its DATA_BAIXA, leaving out those that
// already hold an instruction with GERA_REMESSA = 1. It reuses the column aliases of the plain
// list, so search, sort and grid work on it unchanged. The alias ET has to stay, because TextoBase
// may append a condition on ET.CODIGO_ESPECIE.
QString TextoPastasFechadas() {
    return ColunasTitulo.arg(QStringLiteral("ET.CODIGO_ESPECIE"),
                             QStringLiteral("SUBSTR(VELDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40)")) +
           QStringLiteral(
               "  FROM VELDA_FIN.TITULO_RECEBER T\n"
               "  JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               " WHERE T.DATA_BAIXA IS NULL\n"
               "   AND ET.REMESSA_BANCARIA = 1\n"
               "   AND EC.TIPO = 'CO'\n"
               "   AND T.SEQUENCIAL_TITULO_RECEBER IN (\n"
               "       SELECT R.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
               "         JOIN VELDA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
               "         JOIN VELDA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\n"
               "        WHERE RO.DATA_BAIXA IS NOT NULL)\n"
               "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.INSTRUCAO_TITULO IT\n"
               "         JOIN VELDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
               "        WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.GERA_REMESSA = 1)\n") +
           FiltroEmpresa;
}

// The search columns, in the order of the list's columns: caption shown, name in the statement.
const QStringList& ColunasPesquisa() {
    // Position counts as well as spelling: FormShow preselects index 4 (Favorecido) and
    // LinhaFiltro falls back to it. Each name must equal an alias of ColunasTitulo letter for
    // letter, since Predicado puts it in double quotes.
    static const QStringList c{QStringLiteral("Chave"),          QStringLiteral("Numero"),
                               QStringLiteral("Codigo Empresa"), QStringLiteral("Especie"),
                               QStringLiteral("Favorecido"),     QStringLiteral("Vencimento"),
                               QStringLiteral("Valor"),          QStringLiteral("Codigo Cliente"),
                               QStringLiteral("Data Emissão"),   QStringLiteral("Origem"),
                               QStringLiteral("Codigo Banco"),   QStringLiteral("ABATIMENTO"),
                               QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("Borderô"),
                               QStringLiteral("VALOR_ABERTO")};
    return c;
}
// The order is tied to Predicado: indexes 0 to 2 are words shown to the user and become LIKE
// patterns, while the entries from index 3 on are copied into the SQL as operators. A new entry
// therefore needs a look at the switch there.
const QStringList& Operadores() {
    static const QStringList o{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                               QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                               QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return o;
}

// The comparison of one column with the bound word, by the operator's index.
QString Predicado(int operador, const QString& coluna) {
    // The aliases mix upper and lower case and some contain spaces, so Oracle finds them only
    // inside double quotes. Operator 1 on Favorecido gives "Favorecido" LIKE :PALAVRA || '%'.
    const QString c = QLatin1Char('"') + coluna + QLatin1Char('"');
    switch (operador) {
    case 0: return c + QStringLiteral(" LIKE '%' || :PALAVRA || '%'");
    case 1: return c + QStringLiteral(" LIKE :PALAVRA || '%'");
    case 2: return c + QStringLiteral(" LIKE '%' || :PALAVRA");
    default: break;
    }
    // An index outside the list, such as -1 when the combo has no selection, becomes 3, the equals
    // sign. Index 5 gives "Valor" <= :PALAVRA for the column Valor.
    const int i = operador >= 0 && operador < Operadores().size() ? operador : 3;
    return c + QLatin1Char(' ') + Operadores()[i] + QStringLiteral(" :PALAVRA");
}

// Runs one statement and returns the first column of its first row. With destino the query stays
// open, so the caller can read the other columns or test IsEmpty; without it a local query is used
// and goes away on return. The names in parametros must match the :names in the text.
QVariant Le(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros,
            data::Query* destino = nullptr) {
    data::Query local(&Data_Base());
    data::Query& q = destino ? *destino : local;
    // destino may still be open from an earlier call, as Q_Parametro is when the screen is shown
    // again, so it is closed before its text is replaced.
    q.Close();
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    // An invalid QVariant stands for "no row". SelecionaEmpresaLocal and PropoeInstrucao test
    // isValid() to tell a missing record from a found one.
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

void Caixa(const QString& texto, unsigned icone) {
    ui::Application::Instance().MessageBox(texto, Atencao, ui::MB_OK | icone);
}

// The text of an instruction-permission refusal.
QString SemPermissao(const QString& descricao) {
    return QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + descricao +
           QStringLiteral("\".  Por favor, verifique");
}

// Keys and amounts both travel as double through this screen; whole-number keys stay exact up to 2
// to the power of 53.
double Numero(data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsFloat();
}

// The workstation's date (its clock replaceable by the tests).
QDate Hoje() {
    return (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).date();
}

}  // namespace

// Despite the name it rounds on the third decimal instead of cutting there. For 12.345 the scaled
// fraction is 34.5001, giving 34 cents and a third digit of 5, so the result is 12.35; 12.344 has
// a third digit of 4 and stays at 12.34.
double Truncar(double valor) {
    const double inteiro = std::trunc(valor);
    const double fracao = valor - inteiro;
    // The small addition offsets binary representation error. The fraction of 12.29 may be held as
    // 0.28999..., which would be cut to 28 cents; with 0.0001 added it comes to 29.
    const double s = fracao * 100 + 0.0001;
    const auto centavos = static_cast<std::int16_t>(std::trunc(s));
    const int terceira = int(std::trunc((s - std::trunc(s)) * 10));
    double r = inteiro + centavos / 100.0;
    // The extra cent is added to the whole result and not to the cents, so a carry works: 1.996
    // gives 1 + 0.99 + 0.01 = 2.00.
    if (terceira >= 5) r += 0.01;
    // Adding 0.01 in binary can leave a tiny remainder; rounding to cents once more removes it
    // before the value is turned into text.
    return std::round(r * 100) / 100;
}

// ---- TContaCorrente ----

void TContaCorrente::carregaDados(double sequencial) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT C.NUMERO_CONTA, A.CODIGO_BANCO, C.NOME, B.NOME NOME_BANCO, A.NUMERO_AGENCIA CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
        "  FROM VELDA_FIN.CONTA_CORRENTE C\n"
        "  JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :conta"));
    q.ParamByName(QStringLiteral("conta"))->SetAsFloat(sequencial);
    q.Open();
    // When the key matches no account the object is emptied, so data of the account loaded before
    // cannot be taken for the new one. SelecionaContaCorrente then sees a key of 0 and reports
    // failure.
    if (q.IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = sequencial;
    numeroConta = Numero(q, "NUMERO_CONTA");
    codigoBanco = Numero(q, "CODIGO_BANCO");
    descricaoConta = q.FieldByName(QStringLiteral("NOME"))->AsString();
    nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString();
    codigoAgencia = q.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString();
    nomeAgencia = q.FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString();
}

void TContaCorrente::limpaDados() {
    // A key of 0 means that no account is loaded.
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

// ---- the screen ----

TF_Instrucao_Titulo::TF_Instrucao_Titulo(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Instrucao_Titulo")),
      Q_Titulo(&Data_Base(), "Q_Titulo"),
      DS_Titulo(&Q_Titulo),
      Q_Auxiliar(&Data_Base(), "Q_Auxiliar"),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Parametro(&Data_Base(), "Q_Parametro"),
      Q_Parametros_Financeiro(&Data_Base(), "Q_Parametros_Financeiro"),
      Q_Atualiza_Titulo(&Data_Base(), "Q_Atualiza_Titulo"),
      Q_Instrucao(QStringLiteral("Q_Instrucao")),
      DS_Instrucao(&Q_Instrucao) {
    // Builds the controls, the SQL texts and the handlers without running a query on the database;
    // FormCreate and FormShow do that later. The controls receive this form as owner, and the
    // destructor does not delete them one by one.
    SetCaption(QStringLiteral("Instruções"));
    SetClientWidth(820);
    SetClientHeight(640);
    // The text without a period is also what FormCreate saves as sql_anterior_titulo, so it has to
    // be in place before FormCreate runs.
    Q_Titulo.SQL().SetText(TextoTitulos(QString()));
    // These two variants differ just in the date column they limit. Both bring in :data_inicial
    // and :data_final, which Parametros binds while CheckBox1 is checked, the same condition under
    // which TextoBase picks them.
    Q_Titulo_Vencimento = TextoTitulos(QStringLiteral("   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final\n"));
    Q_Titulo_Emissao = TextoTitulos(QStringLiteral("   AND T.DATA_EMISSAO BETWEEN :data_inicial AND :data_final\n"));
    Q_PastasFechadas = TextoPastasFechadas();

    // These helpers create a control with a fixed height, name and position it, and return it. The
    // pointer is stored in a member where other methods need the control and dropped for plain
    // captions.
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [this](ui::Control* pai, const QString& nome, int x, int y, int w) {
        auto* e = new ui::Edit(this, nome, pai);
        e->SetBounds(x, y, w, 21);
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, w, 22);
        return b;
    };
    // F3 in a field acts as a click on its search button. The Enabled test matters because the key
    // would otherwise open the species search while Edit_InstrucaoExit has that button switched
    // off.
    auto F3 = [](ui::Edit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == Qt::Key_F3 && b->Enabled()) b->Click();
        };
    };

    // The instruction, and the species and account of a species change.
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(116);
    Panel1->SetCaption(QString());
    rotulo(Panel1, QStringLiteral("Label1"), QStringLiteral("Ins&trução"), 8, 12, 110);
    Edit_Instrucao = edit(Panel1, QStringLiteral("Edit_Instrucao"), 120, 8, 60);
    b_instrucao = botao(Panel1, QStringLiteral("b_instrucao"), QStringLiteral("..."), 182, 8, 23);
    Lb_Instrucao = rotulo(Panel1, QStringLiteral("Lb_Instrucao"), QStringLiteral("< Nenhum >"), 212, 12, 280);
    rotulo(Panel1, QStringLiteral("Label2"), QStringLiteral("Espécie Co&brança"), 8, 40, 110);
    Edit_Especie = edit(Panel1, QStringLiteral("Edit_Especie"), 120, 36, 60);
    b_especie = botao(Panel1, QStringLiteral("b_especie"), QStringLiteral("..."), 182, 36, 23);
    Lb_Especie = rotulo(Panel1, QStringLiteral("Lb_Especie"), QStringLiteral("< Nenhum >"), 212, 40, 280);
    // Leaving either field validates what was typed and updates the controls that depend on it.
    // The search buttons call the same exit handlers after filling the field, so typed and
    // searched codes go through one path.
    Edit_Instrucao->OnExit = [this](ui::Component& s) { Edit_InstrucaoExit(s); };
    Edit_Especie->OnExit = [this](ui::Component& s) { Edit_EspecieExit(s); };
    b_instrucao->OnClick = [this](ui::Component& s) { b_instrucaoClick(s); };
    b_especie->OnClick = [this](ui::Component& s) { b_especieClick(s); };
    F3(Edit_Instrucao, b_instrucao);
    F3(Edit_Especie, b_especie);

    // The visibility of this panel is state, not just layout. ComContaVisivel reads it to decide
    // whether an account is required, whether the account goes into the new row and whether the
    // local company filters the title list.
    pnlContaCorrente = new ui::Panel(this, QStringLiteral("pnlContaCorrente"), Panel1);
    pnlContaCorrente->SetBounds(0, 62, 820, 54);
    pnlContaCorrente->SetCaption(QString());
    rotulo(pnlContaCorrente, QStringLiteral("Label3"), QStringLiteral("Local "), 8, 6, 110);
    EdtEmpresaLocal = edit(pnlContaCorrente, QStringLiteral("EdtEmpresaLocal"), 120, 2, 60);
    b_pesquisaEmpresaLocal = botao(pnlContaCorrente, QStringLiteral("b_pesquisaEmpresaLocal"), QStringLiteral("..."), 182, 2, 23);
    lblDescricaoEmpresaLocal = rotulo(pnlContaCorrente, QStringLiteral("lblDescricaoEmpresaLocal"), QString(), 212, 6, 280);
    rotulo(pnlContaCorrente, QStringLiteral("Label4"), QStringLiteral("Conta Corrente "), 8, 32, 110);
    EdtContaCorrente = edit(pnlContaCorrente, QStringLiteral("EdtContaCorrente"), 120, 28, 60);
    b_pesquisaContaCorrente = botao(pnlContaCorrente, QStringLiteral("b_pesquisaContaCorrente"), QStringLiteral("..."), 182, 28, 23);
    lblDescricaoContaCorrente = rotulo(pnlContaCorrente, QStringLiteral("lblDescricaoContaCorrente"), QString(), 212, 32, 280);
    lblDescricaoBanco = rotulo(pnlContaCorrente, QStringLiteral("lblDescricaoBanco"), QString(), 500, 6, 310);
    lblDescricaoAgencia = rotulo(pnlContaCorrente, QStringLiteral("lblDescricaoAgencia"), QString(), 500, 32, 310);
    // false checks the typed text without opening a search window; the buttons below pass true to
    // let the user choose from a list first.
    EdtEmpresaLocal->OnExit = [this](ui::Component&) { SelecionaEmpresaLocal(false); };
    EdtContaCorrente->OnExit = [this](ui::Component&) { SelecionaContaCorrente(false); };
    b_pesquisaEmpresaLocal->OnClick = [this](ui::Component&) { SelecionaEmpresaLocal(true); };
    b_pesquisaContaCorrente->OnClick = [this](ui::Component&) { SelecionaContaCorrente(true); };
    F3(EdtEmpresaLocal, b_pesquisaEmpresaLocal);
    F3(EdtContaCorrente, b_pesquisaContaCorrente);

    // The title list's search and filters.
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetAlign(ui::alTop);
    Panel2->SetHeight(112);
    Panel2->SetCaption(QString());
    rotulo(Panel2, QStringLiteral("Label7"), QStringLiteral("E&mpresa"), 8, 10, 60);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), Panel2);
    DBLookupComboBox1->SetBounds(70, 6, 300, 21);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("DESCRICAO"));
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), Panel2);
    CheckBox1->SetCaption(QStringLiteral("Período"));
    CheckBox1->SetBounds(390, 8, 70, 17);
    DataInicial = new ui::DateEdit(this, QStringLiteral("DataInicial"), Panel2);
    DataInicial->SetBounds(462, 6, 90, 21);
    DataFinal = new ui::DateEdit(this, QStringLiteral("DataFinal"), Panel2);
    DataFinal->SetBounds(556, 6, 90, 21);
    rbVencimento = new ui::RadioButton(this, QStringLiteral("rbVencimento"), Panel2);
    rbVencimento->SetCaption(QStringLiteral("Vencimento"));
    rbVencimento->SetBounds(650, 8, 84, 17);
    rbEmissao = new ui::RadioButton(this, QStringLiteral("rbEmissao"), Panel2);
    rbEmissao->SetCaption(QStringLiteral("Emissão"));
    rbEmissao->SetBounds(736, 8, 76, 17);
    CheckBox2 = new ui::CheckBox(this, QStringLiteral("CheckBox2"), Panel2);
    CheckBox2->SetCaption(QStringLiteral("Todos os Títulos de Pastas Fechadas"));
    CheckBox2->SetBounds(8, 36, 240, 17);
    cbEspecie = new ui::CheckBox(this, QStringLiteral("cbEspecie"), Panel2);
    cbEspecie->SetCaption(QStringLiteral("Espécie"));
    cbEspecie->SetBounds(256, 36, 70, 17);
    edEspecie = edit(Panel2, QStringLiteral("edEspecie"), 330, 34, 60);
    SpeedButton1 = botao(Panel2, QStringLiteral("SpeedButton1"), QStringLiteral("..."), 392, 34, 23);
    lbEspecie = rotulo(Panel2, QStringLiteral("lbEspecie"), QString(), 420, 38, 260);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), Panel2);
    ComboBox1->SetBounds(8, 62, 150, 21);
    ComboBox2 = new ui::ComboBox(this, QStringLiteral("ComboBox2"), Panel2);
    ComboBox2->SetBounds(162, 62, 90, 21);
    // The combo gets its entries from Operadores, so its ItemIndex can be handed to Predicado
    // without translation. ComboBox1 follows the same idea with ColunasPesquisa, filled in
    // FormShow.
    ComboBox2->SetItems(Operadores());
    Word_Search = edit(Panel2, QStringLiteral("Word_Search"), 256, 62, 220);
    Word_Search->SetCharCase(ui::ecUpperCase);
    B_Pesquisa = botao(Panel2, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), 480, 61, 90);
    SpeedButton2 = botao(Panel2, QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar e &Incluir"), 574, 61, 130);
    b_seleciona = botao(Panel2, QStringLiteral("b_seleciona"), QStringLiteral("Selecionar &Todos"), 708, 61, 106);
    rbMaiusculas = new ui::RadioButton(this, QStringLiteral("rbMaiusculas"), Panel2);
    rbMaiusculas->SetCaption(QStringLiteral("&Maiúsculas"));
    rbMaiusculas->SetBounds(256, 90, 90, 17);
    rbMinusculas = new ui::RadioButton(this, QStringLiteral("rbMinusculas"), Panel2);
    rbMinusculas->SetCaption(QStringLiteral("Mi&núsculas"));
    rbMinusculas->SetBounds(350, 90, 90, 17);
    rbIdentico = new ui::RadioButton(this, QStringLiteral("rbIdentico"), Panel2);
    rbIdentico->SetCaption(QStringLiteral("&Idêntico"));
    rbIdentico->SetBounds(444, 90, 80, 17);
    B_Pesquisa->OnClick = [this](ui::Component& s) { B_PesquisaClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    b_seleciona->OnClick = [this](ui::Component& s) { b_selecionaClick(s); };
    CheckBox1->OnClick = [this](ui::Component& s) { CheckBox1Click(s); };
    CheckBox2->OnClick = [this](ui::Component& s) { CheckBox2Click(s); };
    cbEspecie->OnClick = [this](ui::Component& s) { cbEspecieClick(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    edEspecie->OnExit = [this](ui::Component& s) { edEspecieExit(s); };
    F3(edEspecie, SpeedButton1);

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral(" Títulos "));
    GroupBox1->SetAlign(ui::alTop);
    GroupBox1->SetHeight(170);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), GroupBox1);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Titulo);
    DBGrid1->SetReadOnly(true);
    // Several titles can be marked at once; b_adicionaClick reads SelectedRows and treats fewer
    // than two marked rows as "take the current title".
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Both grids define their columns explicitly. campo must be the field name as the dataset
    // exposes it, which for the title list means the SQL alias, while titulo is merely the
    // heading.
    auto colunas = [](ui::DBGrid* g, std::initializer_list<Coluna> cs) {
        for (const Coluna& c : cs) {
            ui::DBGridColumn* col = g->Columns.Add();
            col->FieldName = QString::fromUtf8(c.campo);
            col->Title.Caption = QString::fromUtf8(c.titulo);
            col->Width = c.largura;
        }
    };
    colunas(DBGrid1, {{"Codigo Empresa", "Empresa", 55},
                      {"Chave", "Chave", 60},
                      {"Especie", "Esp.", 40},
                      {"Numero", "Número", 90},
                      {"NUMERO_TITULO_BANCO", "No Titulo Banco", 100},
                      {"Favorecido", "Favorecido", 250},
                      {"Vencimento", "Vencimento", 80},
                      {"Valor", "Valor", 90}});
    // Sorting is done by the database: the field name of the clicked heading becomes the ORDER BY
    // column in DBGrid1TitleClick.
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c->FieldName); };
    auto* menuTitulos = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    menuTitulos->AddItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"),
                         [this](ui::Component&) {
                             // The menu shortcut reaches the same handler as the button and
                             // respects its state. b_adiciona is off while the title list is
                             // empty, so Ins does nothing then.
                             if (b_adiciona->Enabled()) b_adiciona->Click();
                         });
    DBGrid1->SetPopupMenu(menuTitulos);

    Panel3 = new ui::Panel(this, QStringLiteral("Panel3"), this);
    Panel3->SetAlign(ui::alTop);
    Panel3->SetHeight(34);
    Panel3->SetCaption(QString());
    b_adiciona = botao(Panel3, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), 8, 6, 90);
    b_remove = botao(Panel3, QStringLiteral("b_remove"), QStringLiteral("&Remove"), 102, 6, 90);
    b_confirmar = botao(Panel3, QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"), 196, 6, 90);
    b_confirmar->SetHint(QStringLiteral("Confirmar operação"));
    b_adiciona->OnClick = [this](ui::Component& s) { b_adicionaClick(s); };
    b_remove->OnClick = [this](ui::Component& s) { b_removeClick(s); };
    b_confirmar->OnClick = [this](ui::Component& s) { b_confirmarClick(s); };

    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), this);
    GroupBox2->SetCaption(QStringLiteral("Instruções"));
    GroupBox2->SetAlign(ui::alClient);
    auto* rodape = new ui::Panel(this, QStringLiteral("Panel4"), GroupBox2);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(24);
    rodape->SetCaption(QString());
    Label5 = rotulo(rodape, QStringLiteral("Label5"), QStringLiteral("Total"), 560, 4, 40);
    Label6 = rotulo(rodape, QStringLiteral("Label6"), QStringLiteral("0.00"), 604, 4, 120);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), GroupBox2);
    DBGrid2->SetAlign(ui::alClient);
    DBGrid2->SetDataSource(&DS_Instrucao);
    DBGrid2->SetReadOnly(true);
    colunas(DBGrid2, {{"SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
                      {"NUMERO_TITULO", "Número", 90},
                      {"NUMERO_TITULO_BANCO", "No Título Banco", 100},
                      {"DATA_VENCIMENTO", "Vencimento", 80},
                      {"VALOR", "Valor", 80},
                      {"DESCRICAO_INSTRUCAO", "Instrução", 150},
                      {"COMPLEMENTO", "Complemento", 100},
                      {"OBSERVACAO", "Observação", 140}});
    auto* menuInstrucoes = new ui::PopupMenu(this, QStringLiteral("PopupMenu2"));
    menuInstrucoes->AddItem(QStringLiteral("Remove1"), QStringLiteral("&Remove"), QStringLiteral("Ctrl+Del"),
                            [this](ui::Component&) {
                                // Same rule for the pending rows: with none in the list b_remove
                                // is off and Ctrl+Del has no effect.
                                if (b_remove->Enabled()) b_remove->Click();
                            });
    DBGrid2->SetPopupMenu(menuInstrucoes);

    // Pending instructions live in this set until b_confirmarClick writes them.
    // ID_ESPECIE_COBRANCA is filled just for a species change and SEQUENCIAL_CONTA_CORRENTE just
    // when the account panel shows; elsewhere they stay null, and the confirmation relies on that.
    data::FieldDefs& d = Q_Instrucao.FieldDefs();
    d.Add(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), data::ftFloat);
    d.Add(QStringLiteral("NUMERO_TITULO"), data::ftString, 30);
    d.Add(QStringLiteral("NUMERO_TITULO_BANCO"), data::ftString, 30);
    d.Add(QStringLiteral("DATA_VENCIMENTO"), data::ftDateTime);
    d.Add(QStringLiteral("VALOR"), data::ftFloat);
    d.Add(QStringLiteral("FAVORECIDO"), data::ftString, 40);
    d.Add(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), data::ftFloat);
    d.Add(QStringLiteral("DATA"), data::ftDateTime);
    d.Add(QStringLiteral("USUARIO"), data::ftFloat);
    d.Add(QStringLiteral("COMPLEMENTO"), data::ftString, 30);
    d.Add(QStringLiteral("DESCRICAO_INSTRUCAO"), data::ftString, 40);
    d.Add(QStringLiteral("ID_ESPECIE_COBRANCA"), data::ftFloat);
    d.Add(QStringLiteral("OBSERVACAO"), data::ftString, 1024);
    d.Add(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), data::ftFloat);
    Q_Instrucao.CreateDataSet();
    // Set after CreateDataSet, so the format takes effect with the Close and Open of FormShow,
    // before the user adds a row.
    Q_Instrucao.AfterOpen = [](data::Dataset& q) {
        if (data::Field* f = q.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // Runs after each reopening, since a changed SQL text brings new field objects and with them
    // the need to set the format again. It also keeps b_adiciona in step with whether a title is
    // there to add.
    Q_Titulo.AfterOpen = [this](data::Dataset& q) {
        if (data::Field* f = q.FindField(QStringLiteral("Valor"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        b_adiciona->SetEnabled(!q.IsEmpty());
    };
    // This hook is why the methods that change the SQL do not bind values themselves: the
    // parameters present in the current text are filled at the moment of opening. Replacing the
    // text without going through Open would leave them unset.
    Q_Titulo.BeforeOpen = [this](data::Dataset&) { Parametros(Q_Titulo); };
    Q_Auxiliar.BeforeOpen = [this](data::Dataset&) { Parametros(Q_Auxiliar); };

    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    // The global pointer is cleared only if it still refers to this instance, so destroying an old
    // screen does not cut off a newer one.
    if (F_Instrucao_Titulo == this) F_Instrucao_Titulo = nullptr;
    // Created with a plain new in FormCreate and without an owner, so it has to be deleted here.
    delete contaCorrenteSelecionada;
    contaCorrenteSelecionada = nullptr;
}

void TF_Instrucao_Titulo::FormCreate(ui::Component& sender) {
    TF_Single_Form::FormCreate(sender);
    F_Instrucao_Titulo = this;
    // Keeps the unfiltered title statement before searches and sorting overwrite the text of
    // Q_Titulo. TextoBase returns to it when neither the period nor the closed folders are chosen.
    sql_anterior_titulo = Q_Titulo.SQL().Text();
    F_Detalhe = new TF_Instrucao_Titulo_Detalhe(this);
    // The first SELECT adds a row with key 0, the value FiltroEmpresa treats as no restriction.
    // The rest are companies the user may access, shown as for example "(03) NAME"; TRIM removes
    // the blank TO_CHAR reserves for a sign.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT 0 CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM DUAL\n"
        "UNION ALL\n"
        "SELECT CODIGO_EMPRESA, '(' || TRIM(TO_CHAR(CODIGO_EMPRESA, '09')) || ') ' || RAZAO_SOCIAL DESCRICAO\n"
        "  FROM VELDA_FIS.EMPRESA WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2"));
    Q_Empresa.Open();
    DBLookupComboBox1->SetKeyValue(0);
    // One holder serves the whole life of the screen and is reloaded for each account.
    // SelecionaContaCorrente and PreencheLinha use the pointer without a null test, so it must
    // exist before they run.
    contaCorrenteSelecionada = new TContaCorrente();
}

void TF_Instrucao_Titulo::FormDestroy(ui::Component& sender) {
    TF_Single_Form::FormDestroy(sender);
}

void TF_Instrucao_Titulo::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    // These lists record what the current showing has written. FormClose deletes exactly the
    // entries found here, so leftovers from an earlier showing would make it remove instructions
    // that were meant to stay.
    filtro_pesquisar_incluir.clear();
    instrucoes_gravadas.clear();
    titulos_gravados.clear();
    pnlContaCorrente->SetVisible(false);
    // Selection 0 collects the titles found by SpeedButton2Click, selection 5 those confirmed in a
    // goods return. Both are stored in VELDA.CLAUSULA_IN and feed later title statements, so old
    // numbers would distort the lists.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    // The cleared selections stand on their own, in a goods return as well (its wizard holds no
    // transaction around this screen).
    Data_Base().CommitAtOnce();
    // The period and species filters start hidden; CheckBox1Click and CheckBox2Click show them
    // when their box is ticked.
    for (ui::Control* c : {static_cast<ui::Control*>(DataInicial), static_cast<ui::Control*>(DataFinal),
                           static_cast<ui::Control*>(rbVencimento), static_cast<ui::Control*>(rbEmissao),
                           static_cast<ui::Control*>(cbEspecie), static_cast<ui::Control*>(edEspecie),
                           static_cast<ui::Control*>(SpeedButton1), static_cast<ui::Control*>(lbEspecie)})
        c->SetVisible(false);
    // In a goods return the title list, the instruction label and the company choice are left as
    // they stand; otherwise the screen starts on the full open-title list for all companies.
    if (!devolucao) {
        Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
        DBLookupComboBox1->SetKeyValue(0);
        // The wrapper gives this starting text the same form as the one from TextoBase, so
        // Montar_SQL_Titulo can treat both alike.
        sql_apos_pesquisa = QStringLiteral("SELECT * FROM (") + sql_anterior_titulo + QStringLiteral(")");
        Montar_SQL_Titulo();
    }
    Lb_Especie->SetCaption(QStringLiteral("< Nenhum >"));
    ComboBox1->SetItems(ColunasPesquisa());
    // The initial search is "Favorecido contains": entry 4 of the columns with operator 0.
    ComboBox1->SetItemIndex(4);
    ComboBox2->SetItemIndex(0);
    Q_Instrucao.Close();
    Q_Instrucao.Open();
    // Nothing is pending yet, so there is nothing to remove or confirm. AtualizaTotal turns both
    // buttons on once a row is added.
    b_remove->SetEnabled(false);
    b_confirmar->SetEnabled(false);
    // The value read here caps the instruction codes offered by b_instrucaoClick. The query stays
    // open because that method reads it later.
    Le(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
       {{"empresa", EmpresaAtual()}}, &Q_Parametro);
    // These columns name the instruction to propose for each kind of return. They are loaded in
    // return mode only, and PropoeInstrucao stops if this query is not open.
    if (devolucao)
        Le(QStringLiteral("SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,\n"
                          "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,\n"
                          "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\n"
                          "  FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
           {{"empresa", EmpresaAtual()}}, &Q_Parametros_Financeiro);
}

// ---- instruction, species, account ----

void TF_Instrucao_Titulo::b_instrucaoClick(ui::Component&) {
    if (Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
    // The list is limited to instructions the user has permission for. The code is its second
    // column, which is why the call below asks for result column 2.
    QString sql = QStringLiteral(
        "SELECT UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\"\n"
        "  FROM VELDA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1");
    ValoresPesquisa valores;
    // A missing parameter row and an empty value are handled alike: the search then runs without
    // the upper limit. With a limit of 50, codes 1 to 50 are offered.
    const QVariant teto = Q_Parametro.Active() && !Q_Parametro.IsEmpty() ? Q_Parametro.Fields(0)->Value() : QVariant();
    if (teto.isValid() && !teto.isNull()) {
        sql += QStringLiteral("\n   AND CODIGO_INSTRUCAO_COBRANCA <= :teto");
        valores.push_back({QStringLiteral("teto"), teto});
    }
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 2, codigo, pgWordSearch, 1, 1);
    // A null result means nothing was chosen; the code already in the field stays.
    if (codigo.isNull()) return;
    Edit_Instrucao->SetText(codigo.toString());
    // Filling the field from code is not the same as leaving it, so the exit check is called to
    // set the label and switch the species controls.
    Edit_InstrucaoExit(*Edit_Instrucao);
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(ui::Component&) {
    // The label is reset before the checks, so a refused code does not stay next to the
    // description of the previous instruction.
    Lb_Instrucao->SetCaption(QStringLiteral("< Nenhum >"));
    const QString codigo = Edit_Instrucao->Text().trimmed();
    // An empty code may be left without a message; b_adicionaClick refuses it later.
    if (codigo.isEmpty()) return;
    data::Query q(&Data_Base());
    Le(QStringLiteral("SELECT CAMPO_MODIFICACAO, DESCRICAO,\n"
                      "       VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
                      "  FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"),
       {{"codigo", rtl::StrToFloat(codigo)}}, &q);
    // An unknown code puts the cursor back, and rtl::Abort leaves the handler so that nothing
    // below changes the species fields.
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Instrução cobrança inválida !"), ui::mtError, {ui::mbOK});
        if (Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
        rtl::Abort();
    }
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    // Permission is checked for typed codes too, because typing a code bypasses the filtered list
    // of b_instrucaoClick. The label remains "< Nenhum >" after a refusal.
    if (q.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0) {
        ui::MessageDlg(SemPermissao(descricao), ui::mtInformation, {ui::mbOK});
        rtl::Abort();
    }
    Lb_Instrucao->SetCaption(descricao);
    // CAMPO_MODIFICACAO "I" marks an instruction that changes the collection species, so the new
    // species has to be entered next. The account panel waits for that species, since
    // Edit_EspecieExit decides whether it is needed.
    if (q.FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString() == QLatin1String("I")) {
        Edit_Especie->SetEnabled(true);
        b_especie->SetEnabled(true);
        if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
        return;
    }
    // Other instructions take neither species nor account. Hiding the panel also makes
    // ComContaVisivel false, so b_adicionaClick will not ask for an account and the new row
    // carries none.
    Edit_Especie->SetEnabled(false);
    b_especie->SetEnabled(false);
    pnlContaCorrente->SetVisible(false);
    LimpaConta();
    Edit_Especie->SetText(QString());
    Lb_Especie->SetCaption(QString());
    if (ComboBox1->Enabled() && ComboBox1->CanFocus()) ComboBox1->SetFocus();
}

// Clears the texts on screen, not contaCorrenteSelecionada. The old account in it has no effect
// while the panel is hidden, and b_adicionaClick looks the account up again when the panel shows.
void TF_Instrucao_Titulo::LimpaConta() {
    EdtEmpresaLocal->SetText(QString());
    EdtContaCorrente->SetText(QString());
    for (ui::Label* l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->SetCaption(QString());
}

void TF_Instrucao_Titulo::b_especieClick(ui::Component&) {
    QVariant especie;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_FIN.ESPECIE_COBRANCA"),
                            1, especie, pgWordSearch, 1, 2);
    // Without a choice the present species stays and its exit check is not run.
    if (especie.isNull()) return;
    Edit_Especie->SetText(especie.toString());
    Edit_EspecieExit(*Edit_Especie);
}

void TF_Instrucao_Titulo::Edit_EspecieExit(ui::Component&) {
    const QString especie = Edit_Especie->Text().trimmed();
    // Unlike the instruction, the species may not be left blank: the exit ends in rtl::Abort,
    // before the account panel or the proposal is touched.
    if (especie.isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    data::Query q(&Data_Base());
    Le(QStringLiteral("SELECT DESCRICAO, TIPO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
       {{"especie", especie}}, &q);
    // Hidden first and shown again just for a species of type "CO". Going from a "CO" species to
    // another type therefore drops the demand for an account, and an unknown species leaves the
    // panel hidden.
    pnlContaCorrente->SetVisible(false);
    if (!q.IsEmpty()) {
        Lb_Especie->SetCaption(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        if (q.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("CO")) pnlContaCorrente->SetVisible(true);
    }
    Lb_Especie->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("ID_ESPECIE_COBRANCA"), especie)
                               .toString());
    // In a goods return the order of entry is reversed: the species is given and determines which
    // configured instruction is proposed.
    if (devolucao) PropoeInstrucao();
}

void TF_Instrucao_Titulo::SelecionaEmpresaLocal(bool ComPesquisa) {
    if (ComPesquisa && b_pesquisaEmpresaLocal->Enabled()) {
        QVariant empresa;
        F_PesquisaGlobal2->Open(QStringLiteral("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
                                               "  FROM VELDA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"),
                                1, empresa, pgWordSearch, 1, 2);
        // A cancelled search keeps the code already typed, which is then checked like a manual
        // entry.
        if (!empresa.isNull()) EdtEmpresaLocal->SetText(empresa.toString());
    }
    const QString texto = EdtEmpresaLocal->Text().trimmed();
    // A blank company is accepted here without a message; SelecionaContaCorrente insists on it
    // when the account is needed.
    if (texto.isEmpty()) return;
    const QVariant razao = Le(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"),
                              {{"empresa", rtl::StrToFloat(texto)}});
    // isValid() answers whether the company exists. The search is run again because Parametros
    // takes the local company from this field while the account panel shows, so the title list has
    // to follow the new value.
    if (razao.isValid()) {
        lblDescricaoEmpresaLocal->SetCaption(razao.toString());
        B_Pesquisa->Click();
        return;
    }
    Caixa(QStringLiteral("Empresa Local não cadastrada!"), ui::MB_ICONWARNING);
    lblDescricaoEmpresaLocal->SetCaption(QString());
    if (EdtEmpresaLocal->CanFocus()) EdtEmpresaLocal->SetFocus();
}

// Returns true only after an account has been loaded into contaCorrenteSelecionada; each failure
// before that shows a message or comes from a cancelled choice. b_adicionaClick relies on this
// result to stop. The checks build on each other: the species gives the bank, and bank plus local
// company limit the accounts.
bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool ComPesquisa) {
    const QString especie = Edit_Especie->Text().trimmed();
    if (especie.isEmpty()) {
        Caixa(QStringLiteral("Informe a Epécie de Cobrança!"), ui::MB_ICONWARNING);
        if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
        return false;
    }
    data::Query e(&Data_Base());
    Le(QStringLiteral("SELECT CODIGO_BANCO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
       {{"especie", rtl::StrToFloat(especie)}}, &e);
    if (e.IsEmpty()) {
        Caixa(QStringLiteral("Espécie de Cobrança não cadastrada!"), ui::MB_ICONWARNING);
        return false;
    }
    // Without a bank on the species there is nothing to match the account's bank against, so the
    // lookup ends here.
    if (e.Fields(0)->IsNull()) {
        Caixa(QStringLiteral("Banco não informado na Epécie de Cobrança!"), ui::MB_ICONWARNING);
        return false;
    }
    const double banco = e.Fields(0)->AsFloat();
    const QString local = EdtEmpresaLocal->Text().trimmed();
    if (local.isEmpty()) {
        Caixa(QStringLiteral("Informe a Empresa Local!"), ui::MB_ICONINFORMATION);
        return false;
    }
    // Accepts accounts of the local company itself and of companies that list it as a branch in
    // FILIAL, always within the bank of the species. The text ends in an open WHERE, so more
    // conditions can be added before the ORDER BY. Chave is the seventh column, the one the search
    // returns.
    const QString lista = QStringLiteral(
        "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", A.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\n"
        "       A.NUMERO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
        "  FROM VELDA_FIN.CONTA_CORRENTE C\n"
        "  JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        "  JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE A.CODIGO_BANCO = :banco\n"
        "   AND (C.CODIGO_EMPRESA = :local OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
        "                                                          WHERE F.CODIGO_EMPRESA_FILIAL = :local))\n");
    const double empresaLocal = rtl::StrToFloat(local);
    const ValoresPesquisa valores{{QStringLiteral("banco"), banco}, {QStringLiteral("local"), empresaLocal}};
    // Kept apart from the list because the number and key conditions have to come before the ORDER
    // BY.
    const QString ordem = QStringLiteral(" ORDER BY A.CODIGO_BANCO, C.NUMERO_CONTA");
    double chave = 0;
    // Returns the key of the chosen account, or 0 when the user closes the search without
    // choosing.
    auto pesquisa = [&] {
        QVariant r;
        F_PesquisaGlobal2->Open(lista + ordem, valores, 7, r, pgWordSearch, 1, 1);
        return r.isNull() ? 0.0 : r.toDouble();
    };
    if (ComPesquisa && b_pesquisaContaCorrente->Enabled()) chave = pesquisa();
    if (!EdtContaCorrente->Text().trimmed().isEmpty() || ComPesquisa) {
        // Number and key are alternatives, and 0 turns either condition off. Typing 1234 filters
        // with numero = 1234 and chave = 0; choosing key 57 in the search filters with numero = 0
        // and chave = 57, so an older number left in the field is ignored.
        const double numero = ComPesquisa ? 0 : rtl::StrToFloat(EdtContaCorrente->Text().trimmed());
        data::Query q(&Data_Base());
        q.SQL().SetText(lista + QStringLiteral("   AND (:numero = 0 OR TO_NUMBER(C.NUMERO_CONTA) = :numero)\n"
                                               "   AND (:chave = 0 OR C.SEQUENCIAL_CONTA_CORRENTE = :chave)\n") +
                        ordem);
        q.ParamByName(QStringLiteral("banco"))->SetAsFloat(banco);
        q.ParamByName(QStringLiteral("local"))->SetAsFloat(empresaLocal);
        q.ParamByName(QStringLiteral("numero"))->SetAsFloat(numero);
        q.ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
        q.Open();
        // The old descriptions are removed so they do not appear to belong to a number that was
        // not found for this bank and company.
        if (q.IsEmpty()) {
            for (ui::Label* l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia}) l->SetCaption(QString());
            Caixa(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"),
                  ui::MB_ICONWARNING);
            if (EdtContaCorrente->CanFocus()) EdtContaCorrente->SetFocus();
            return false;
        }
        // One match is taken without asking. Several are possible, for instance the same number at
        // two agencies, and then the user picks the right one.
        if (q.RecordCount() == 1)
            chave = q.FieldByName(QStringLiteral("Chave"))->AsFloat();
        else
            chave = pesquisa();
    } else {
        Caixa(QStringLiteral("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de "
                             "Espécie de Cobrança."),
              ui::MB_ICONWARNING);
        if (EdtContaCorrente->CanFocus()) EdtContaCorrente->SetFocus();
        return false;
    }
    // chave is still 0 if that last choice was cancelled. Nothing usable is loaded then, and the
    // test on the next line returns false with no further message.
    contaCorrenteSelecionada->carregaDados(chave);
    if (contaCorrenteSelecionada->getSequencialContaCorrente() <= 0) return false;
    const TContaCorrente& c = *contaCorrenteSelecionada;
    lblDescricaoContaCorrente->SetCaption(c.descricaoConta);
    lblDescricaoBanco->SetCaption(rtl::FloatToStr(c.codigoBanco) + QStringLiteral(" - ") + c.nomeBanco);
    lblDescricaoAgencia->SetCaption(c.codigoAgencia + QStringLiteral(" - ") + c.nomeAgencia);
    // The field is rewritten with the number of the loaded account. After a search this is what
    // lets a later call with false, as b_adicionaClick makes, find the account by its number.
    EdtContaCorrente->SetText(rtl::FloatToStr(c.numeroConta));
    return true;
}

// ---- instruction rows ----

bool TF_Instrucao_Titulo::ComContaVisivel() const {
    // Edit_EspecieExit shows the panel for a species of type "CO" and other steps hide it, so this
    // tells whether the row being added needs an account.
    return pnlContaCorrente->Visible();
}

// Prepares the dialog's complement editor for one instruction. It writes to the current row of
// Q_Instrucao, so an Insert has to come first. The same column name has two meanings: in instrucao
// COMPLEMENTO is a flag, in Q_Instrucao it is the text itself.
void TF_Instrucao_Titulo::PreparaComplemento(const data::Query& instrucao) {
    // The cast is there to call FieldByName; the method reads from the query and changes nothing
    // in it.
    auto& q = const_cast<data::Query&>(instrucao);
    ui::DBEdit* editor = F_Detalhe->DBEdit_Complemento;
    // The editor is reused for one instruction after another, so a date mask from the last one is
    // taken off before the new kind is applied.
    editor->SetEditMask(QString());
    data::Field* complemento = Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"));
    if (q.FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger() == 1) {
        editor->SetEnabled(true);
        editor->SetColor(ui::clWindow);
        editor->SetReadOnly(false);
        // Type "D" gets a date mask and remains editable. Type "V" is filled with "." and locked.
        // Other types can be typed freely.
        const QString tipo = q.FieldByName(QStringLiteral("TIPO_COMPLEMENTO"))->AsString();
        if (tipo == QLatin1String("D")) {
            editor->SetEditMask(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            complemento->SetAsString(QStringLiteral("."));
            editor->SetReadOnly(true);
        }
    } else {
        // An instruction without a complement still gets "." as its text; the editor is disabled
        // and greyed so the user cannot change it.
        complemento->SetAsString(QStringLiteral("."));
        editor->SetEnabled(false);
        editor->SetColor(ui::clMenu);
    }
}

// The amount a return carries into the complement, from the current title of the list.
void TF_Instrucao_Titulo::ComplementoDevolucao() {
    const DadosDevolucaoInstrucao& d = dados_devolucao;
    auto campo = [this](const char* nome) {
        // A column that the current title statement does not deliver counts as 0 instead of
        // stopping the calculation.
        data::Field* f = Q_Titulo.FindField(QLatin1String(nome));
        return f ? f->AsFloat() : 0.0;
    };
    QString texto;
    if (d.composicao == QLatin1String("O")) {
        texto = rtl::FloatToStr(Truncar(d.desconto_sobrepreco));
    } else if (d.agrupado != 1 && (d.abrangencia == 1 || d.tipo_devolucao == 3 || d.tipo_devolucao == 6)) {
        // The sum is capped at what is still open on the title. With 10 + 90 = 100 and 150 open
        // the text is 100 with two decimals; with just 80 open it becomes 80.
        const double s = hostdb::decimal::add(d.total_valor_icms_st, d.total_desconto_2);
        const double aberto = campo("VALOR_ABERTO");
        texto = ComparaDecimais(2, aberto, s) >= 0 ? rtl::FloatToStrF(s, rtl::TFloatFormat::ffNumber, 12, 2)
                                                   : rtl::FloatToStr(aberto);
    } else if (d.agrupado != 1) {
        // An ungrouped return outside the kinds handled above takes the full total of the return,
        // with no cap against the title.
        texto = rtl::FloatToStr(d.total_geral);
    } else {
        // For grouped returns the discount must fit beside the rebate already on the title. With
        // value 100, rebate 30 and discount 80 the sum of 110 exceeds 100, so the text is 100 - 30
        // = 70; with value 200 the discount of 80 is used as it is.
        const double valor = campo("Valor");
        const double abatimento = campo("ABATIMENTO");
        const double a = hostdb::decimal::add(d.total_desconto, abatimento);
        texto = rtl::FloatToStr(ComparaDecimais(2, valor, a) < 0 ? hostdb::decimal::sub(valor, abatimento)
                                                                 : d.total_desconto);
    }
    // Replaces the "." that PreparaComplemento may have put there, which is why b_adicionaClick
    // calls this method after it.
    Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(texto);
}

// The current title of the list into the row being added.
void TF_Instrucao_Titulo::PreencheLinha() {
    // Expects Q_Instrucao on a row being inserted and Q_Titulo on the title to copy. DATA,
    // COMPLEMENTO and OBSERVACAO are left alone, because they come from the dialog or from the
    // caller.
    data::Dataset& i = Q_Instrucao;
    auto poe = [&](const char* destino, const QVariant& v) { i.FieldByName(QLatin1String(destino))->SetValue(v); };
    auto titulo = [this](const char* nome) {
        data::Field* f = Q_Titulo.FindField(QLatin1String(nome));
        return f ? f->Value() : QVariant();
    };
    poe("SEQUENCIAL_TITULO_RECEBER", titulo("Chave"));
    poe("CODIGO_INSTRUCAO_COBRANCA", rtl::StrToFloat(Edit_Instrucao->Text().trimmed()));
    poe("DESCRICAO_INSTRUCAO", Lb_Instrucao->Caption());
    // Null unless the instruction changes the species. b_confirmarClick uses exactly this null to
    // decide whether the title's fine and daily interest may have to be recalculated.
    poe("ID_ESPECIE_COBRANCA", especie_alterada ? QVariant(rtl::StrToFloat(Edit_Especie->Text().trimmed())) : QVariant());
    poe("NUMERO_TITULO", titulo("Numero"));
    poe("NUMERO_TITULO_BANCO", titulo("NUMERO_TITULO_BANCO"));
    poe("DATA_VENCIMENTO", titulo("Vencimento"));
    poe("VALOR", titulo("Valor"));
    poe("FAVORECIDO", titulo("Favorecido"));
    // The account is stored only while its panel shows, so one loaded for an earlier title does
    // not slip into a row that needs none.
    poe("SEQUENCIAL_CONTA_CORRENTE",
        ComContaVisivel() ? QVariant(contaCorrenteSelecionada->getSequencialContaCorrente()) : QVariant());
}

void TF_Instrucao_Titulo::AtualizaTotal() {
    // Shows valor_total but does not compute it: adding and removing rows adjust the sum before
    // calling this. Both buttons follow from whether a pending row exists.
    Label6->SetCaption(rtl::FormatFloat(QStringLiteral("0.00"), valor_total));
    b_remove->SetEnabled(Q_Instrucao.Active() && !Q_Instrucao.IsEmpty());
    b_confirmar->SetEnabled(b_remove->Enabled());
}

void TF_Instrucao_Titulo::b_adicionaClick(ui::Component&) {
    // The account is looked up again from the fields, since company, species or number may have
    // changed after the last check. The messages have been shown by then, so a false simply ends
    // the click.
    if (ComContaVisivel() && !SelecionaContaCorrente(false)) return;
    const QString codigo = Edit_Instrucao->Text().trimmed();
    data::Query instrucao(&Data_Base());
    // The instruction is read afresh although the field checks it on exit, because the field may
    // be empty or may have refused its code. This read also brings the complement settings for the
    // dialog.
    Le(QStringLiteral("SELECT GERA_REMESSA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, CAMPO_MODIFICACAO,\n"
                      "       VELDA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
                      "  FROM VELDA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"),
       {{"codigo", codigo.isEmpty() ? QVariant() : QVariant(rtl::StrToFloat(codigo))}}, &instrucao);
    // A blank code was bound as null, and a comparison with null matches no row, so blank and
    // unknown codes both end here.
    if (instrucao.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Instrução cobrança inválida !"), ui::mtError, {ui::mbOK});
        if (Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
        rtl::Abort();
    }
    if (instrucao.FieldByName(QStringLiteral("PERMISSAO"))->AsInteger() == 0) {
        ui::MessageDlg(SemPermissao(instrucao.FieldByName(QStringLiteral("DESCRICAO"))->AsString()), ui::mtInformation,
                       {ui::mbOK});
        rtl::Abort();
    }
    // A species change only for an instruction that changes the species; the rest go through the dialog.
    especie_alterada = instrucao.FieldByName(QStringLiteral("CAMPO_MODIFICACAO"))->AsString() == QLatin1String("I");
    const QString especie = Edit_Especie->Text().trimmed();
    // Midnight of the current day, because an instruction carries a date without a time.
    const QDateTime hoje(Hoje(), QTime());
    // The order is fixed: the row must exist before its complement is set, and the return amount
    // has to come after the default text to replace it. The multiple selection calls this once
    // more for each title.
    auto prepara = [&] {
        Q_Instrucao.Insert();
        PreparaComplemento(instrucao);
        if (devolucao) ComplementoDevolucao();
    };
    prepara();
    const int selecionados = DBGrid1->SelectedRows.Count();
    // With no mark or one mark the current title of the list is used, and the row is complete
    // before the dialog opens.
    if (selecionados < 2) {
        PreencheLinha();
        // A species change asks nothing further: the new species code itself is stored as the
        // complement, with "." as the observation.
        if (especie_alterada) {
            Q_Instrucao.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(hoje);
            Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(especie);
            Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("."));
        } else {
            Q_Instrucao.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(hoje);
            // The dialog works directly on the row being inserted. Leaving it without OK cancels
            // that row, so neither the list nor the total changes.
            if (F_Detalhe->ShowModal() != ui::mrOk) {
                Q_Instrucao.Cancel();
                AtualizaTotal();
                return;
            }
        }
        Q_Instrucao.Post();
        // The sum is kept with decimal addition so that repeated adding and removing does not
        // build up binary rounding error in the cents.
        valor_total = hostdb::decimal::add(valor_total, Numero(Q_Instrucao, "VALOR"));
        // The title now has a pending row, and rebuilding the list takes it out so it is not
        // offered again. A goods return keeps its list as it is.
        if (!devolucao) Montar_SQL_Titulo();
        AtualizaTotal();
        return;
    }
    // These values hold for a species change, which shows no dialog; otherwise the dialog's
    // answers replace them below.
    QVariant data = hoje, complemento = especie, observacao = QStringLiteral(".");
    if (!especie_alterada) {
        Q_Instrucao.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(hoje);
        // The dialog opens once for the whole selection, on a row that has no title yet. Its date,
        // complement and observation then go to every selected title.
        if (F_Detalhe->ShowModal() != ui::mrOk) {
            Q_Instrucao.Cancel();
            if (!devolucao) Montar_SQL_Titulo();
            AtualizaTotal();
            return;
        }
        data = Q_Instrucao.FieldByName(QStringLiteral("DATA"))->Value();
        complemento = Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->Value();
        observacao = Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO"))->Value();
    }
    // The selected titles in list order.
    std::vector<data::TBookmark> marcas;
    for (int n = 0; n < selecionados; ++n) marcas.push_back(DBGrid1->SelectedRows[n]);
    std::sort(marcas.begin(), marcas.end(), [this](const data::TBookmark& a, const data::TBookmark& b) {
        return Q_Titulo.RecNoOfBookmark(a) < Q_Titulo.RecNoOfBookmark(b);
    });
    // Keeps the grid from following the cursor through each bookmark. The matching EnableControls
    // after the loop must stay paired with it.
    Q_Titulo.DisableControls();
    // Each pass fills the row that prepara opened earlier, posts it and opens the next one. For
    // three titles that makes four inserts and three posts, and the Cancel after the loop drops
    // the empty fourth row.
    for (const data::TBookmark& marca : marcas) {
        Q_Titulo.GotoBookmark(marca);
        PreencheLinha();
        // Written after PreencheLinha and after whatever prepara put into the complement, so the
        // shared values win on each row.
        Q_Instrucao.FieldByName(QStringLiteral("DATA"))->SetValue(data);
        Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"))->SetValue(complemento);
        Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO"))->SetValue(observacao);
        Q_Instrucao.Post();
        valor_total = hostdb::decimal::add(valor_total, Numero(Q_Instrucao, "VALOR"));
        prepara();
    }
    Q_Instrucao.Cancel();
    Q_Titulo.EnableControls();
    if (!devolucao) Montar_SQL_Titulo();
    AtualizaTotal();
}

void TF_Instrucao_Titulo::b_removeClick(ui::Component&) {
    if (Q_Instrucao.Active() && !Q_Instrucao.IsEmpty()) {
        // The amount is subtracted before the delete, because afterwards the current row is a
        // different one or none.
        valor_total = hostdb::decimal::sub(valor_total, Numero(Q_Instrucao, "VALOR"));
        Q_Instrucao.Delete();
    }
    // The removed title has no pending row any more, so rebuilding the list makes it available
    // again if it still fits the filter.
    if (!devolucao) Montar_SQL_Titulo();
    AtualizaTotal();
}

void TF_Instrucao_Titulo::b_confirmarClick(ui::Component&) {
    data::Database& db = Data_Base();
    // Outside a goods return the pending rows are written as one unit. A transaction is opened
    // only if none is running yet.
    if (!devolucao && !db.InTransaction()) db.StartTransaction();
    // In a goods return the screen opens no transaction: each row's instruction, its relation to the
    // return and its title's selection stand on their own as soon as they are written (unless the caller
    // holds a transaction), and are remembered at once for the close check's undo.
    int gravadas = 0;
    try {
        Q_Instrucao.First();
        while (!Q_Instrucao.Eof()) {
            // The key is drawn before the insert because the relation to the return and the undo
            // list both need it afterwards.
            const double chave = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_INSTRUCAO_TITULO"));
            data::Query q(&db, "Q_Grava");
            // TRUNC removes a time that may have been entered with the date, while UID, USER and
            // SYSDATE are filled in by the database session.
            q.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
                "  SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE,\n"
                "  USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM)\n"
                "VALUES (:chave, :codigo, :titulo, TRUNC(:data), UID, :complemento, :observacao, :conta,\n"
                "  USER, SYSDATE, 'M')"));
            auto valor = [this](const char* c) { return Q_Instrucao.FieldByName(QLatin1String(c))->Value(); };
            q.ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
            q.ParamByName(QStringLiteral("codigo"))->SetValue(valor("CODIGO_INSTRUCAO_COBRANCA"));
            q.ParamByName(QStringLiteral("titulo"))->SetValue(valor("SEQUENCIAL_TITULO_RECEBER"));
            q.ParamByName(QStringLiteral("data"))->SetAsDateTime(Q_Instrucao.FieldByName(QStringLiteral("DATA"))->AsDateTime());
            q.ParamByName(QStringLiteral("complemento"))->SetValue(valor("COMPLEMENTO"));
            q.ParamByName(QStringLiteral("observacao"))->SetValue(valor("OBSERVACAO"));
            // A row without an account reads as 0 here and is written as null, so the column never
            // receives 0 as if it were a key.
            const double conta = Numero(Q_Instrucao, "SEQUENCIAL_CONTA_CORRENTE");
            q.ParamByName(QStringLiteral("conta"))->SetValue(conta != 0 ? QVariant(conta) : QVariant());
            q.ExecSQL();
            const double titulo = Numero(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER");
            if (devolucao) {
                data::Query r(&db, "Q_Relaciona");
                r.SQL().SetText(QStringLiteral(
                    "BEGIN VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:id_devolucao_pedido, "
                    ":sequencial_instrucao_receber); END;"));
                r.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetValue(id_devolucao_pedido);
                r.ParamByName(QStringLiteral("sequencial_instrucao_receber"))->SetAsFloat(chave);
                r.ExecSQL();
                // Selection 5 marks the title as dealt with; the list reopened after the
                // confirmation leaves out the titles found in it.
                InsereClausulaIn(5, titulo);
                db.CommitAtOnce();
                // Remembered after the commit, so a row that failed on the way is not among those
                // FormClose would delete.
                instrucoes_gravadas.push_back(chave);
                titulos_gravados.push_back(titulo);
                ++gravadas;
            } else if (!Q_Instrucao.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull()) {
                // Only a species change gets here. It may alter the fine and the daily interest of
                // the title, depending on the title and the new species read below.
                data::Query e(&db);
                Le(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM VELDA_FIN.ESPECIE_COBRANCA\n"
                                  " WHERE ID_ESPECIE_COBRANCA = :especie"),
                   {{"especie", valor("ID_ESPECIE_COBRANCA")}}, &e);
                if (!e.IsEmpty()) {
                    data::Query t(&db);
                    Le(QStringLiteral("SELECT ORIGEM, CODIGO_BANCO, VALOR FROM VELDA_FIN.V_TITULO_RECEBER\n"
                                      " WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_RECEBER = :titulo"),
                       {{"titulo", titulo}}, &t);
                    // The charges are recalculated when the open title has origin "D", the new
                    // species is of type "CO" and the two banks differ. If one of these fails, the
                    // title keeps its charges and just the instruction is recorded.
                    if (!t.IsEmpty() && t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("D") &&
                        e.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("CO") &&
                        t.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() != e.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()) {
                        // A setting that cannot be read counts as not being METODO_C, so a missing
                        // configuration does not stop the confirmation.
                        auto metodo = [](const char* chave) {
                            QVariant v;
                            try {
                                v = LeConfiguracao(QLatin1String(chave));
                            } catch (const std::exception&) {
                                v = QVariant();
                            }
                            return v.toString().toUpper() == QLatin1String("METODO_C");
                        };
                        const double valorTitulo = Numero(t, "VALOR");
                        const double percentual = Numero(e, "PERCENTUAL_MORA_DIARIA");
                        const double multa = Numero(e, "MULTA");
                        // METODO_C takes the species value as it is; otherwise it is a percentage
                        // of the title. For a title of 1000 and a value of 0.2 that gives 0.2 or
                        // 2.00 a day.
                        const double mora = metodo("CALCULO_MORA") ? percentual : valorTitulo * percentual / 100;
                        // Here the setting works the other way round: METODO_C applies the
                        // percentage and the other case keeps the value. A title of 1000 with a
                        // MULTA of 2 gets 20.00 or 2.00.
                        const double multaTitulo = metodo("CALCULO_MULTA") ? valorTitulo * multa / 100 : multa;
                        Q_Atualiza_Titulo.SQL().SetText(QStringLiteral(
                            "UPDATE VELDA_FIN.TITULO_RECEBER SET MULTA = :multa, MORA_DIARIA = :mora_diaria\n"
                            " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
                        Q_Atualiza_Titulo.ParamByName(QStringLiteral("multa"))->SetAsFloat(multaTitulo);
                        Q_Atualiza_Titulo.ParamByName(QStringLiteral("mora_diaria"))->SetAsFloat(mora);
                        Q_Atualiza_Titulo.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
                        Q_Atualiza_Titulo.ExecSQL();
                    }
                }
            }
            Q_Instrucao.Next();
        }
    } catch (...) {
        // Stand-alone nothing of a failed confirmation stays; in a goods return what already stood on
        // its own stays, as the database holds it.
        if (!devolucao && db.InTransaction()) db.Rollback();
        if (devolucao) {
            // The row that failed does not stand (unless a caller's transaction holds it all).
            if (!db.InTransaction() && db.Connection().inTransaction()) db.Rollback();
            // The rows already written leave the list, so confirming again writes each instruction once.
            for (Q_Instrucao.First(); gravadas > 0 && !Q_Instrucao.Eof(); --gravadas) {
                valor_total = hostdb::decimal::sub(valor_total, Numero(Q_Instrucao, "VALOR"));
                Q_Instrucao.Delete();
            }
            AtualizaTotal();
        }
        // The error goes on to the caller, so the reset and the success message below are skipped.
        throw;
    }
    // The commit comes before Atualiza_Dados, so the pending rows leave the screen only when they
    // are stored.
    if (!devolucao) db.Commit();
    Atualiza_Dados();
    if (devolucao) {
        // Montar_SQL_Titulo does nothing in a goods return, so the confirmed titles are excluded
        // by extending the list's own statement.
        Q_Titulo.Close();
        QString sql = Q_Titulo.SQL().Text();
        const QString linha = QStringLiteral(
            "AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5)");
        // The condition is added once. At a second confirmation it is already in the text, and
        // reopening is enough because selection 5 has grown.
        if (!sql.contains(linha)) sql += QLatin1Char('\n') + linha;
        Q_Titulo.SQL().SetText(sql);
        Q_Titulo.Open();
    }
    // Atualiza_Dados restarts the pending list but does not touch the buttons, so they are
    // switched off here.
    b_confirmar->SetEnabled(false);
    b_remove->SetEnabled(false);
    if (!devolucao && Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
    ui::MessageDlg(QStringLiteral("Operação confirmada !"), ui::mtInformation, {ui::mbOK});
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    // Starts the pending list over, and the total goes back to zero with it; AtualizaTotal shows
    // the stored sum, so the two have to be reset together.
    Q_Instrucao.Close();
    Q_Instrucao.Open();
    valor_total = 0;
    Label6->SetCaption(QStringLiteral("0.00"));
    // In a goods return the instruction code stays in the field, while the species is cleared in
    // both modes.
    if (!devolucao) Edit_Instrucao->SetText(QString());
    Edit_Especie->SetText(QString());
    Lb_Instrucao->SetCaption(QString());
    Lb_Especie->SetCaption(QString());
    // With the panel hidden the next title needs no account until a species of type "CO" is
    // entered again.
    pnlContaCorrente->SetVisible(false);
    LimpaConta();
}

// ---- return mode ----

void TF_Instrucao_Titulo::PropoeInstrucao() {
    // Turns the entered species and the kind of return into one configured instruction. The
    // species decides between the variants with and without sending, dados_devolucao between the
    // groups of columns.
    const QVariant eletronica = Le(
        QStringLiteral("SELECT COBRANCA_ELETRONICA FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
        {{"especie", rtl::StrToFloat(Edit_Especie->Text().trimmed())}});
    // An unknown species gives no row, and the instruction fields stay as they are.
    if (!eletronica.isValid()) return;
    const bool envio = eletronica.toInt() == 1;
    const DadosDevolucaoInstrucao& d = dados_devolucao;
    // Stays null for kinds of return without a configured instruction, such as type 3, and then
    // nothing is proposed.
    const char* coluna = nullptr;
    // This test comes first because a type 0 return with quebra_peso would also match the partial
    // and full cases below. Without quebra_peso, type 0 with abrangencia 0 and an electronic
    // species takes CODIGO_INSTRUCAO_PARCIAL, and with abrangencia 1 CODIGO_INSTRUCAO_INTEGRAL.
    if (d.tipo_devolucao == 6 || (d.tipo_devolucao == 0 && d.quebra_peso))
        coluna = envio ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((d.tipo_devolucao == 0 || d.tipo_devolucao == 1) && d.abrangencia == 0)
        coluna = envio ? "CODIGO_INSTRUCAO_PARCIAL" : "INSTRUCAO_PARCIAL_DEPOSITO";
    else if (d.tipo_devolucao == 0 || d.tipo_devolucao == 1)
        coluna = envio ? "CODIGO_INSTRUCAO_INTEGRAL" : "INSTRUCAO_INTEGRAL_DEPOSITO";
    else if (d.tipo_devolucao == 8)
        coluna = envio ? "DEVOLUCAO_OUTRA_VENDA_C_ENVIO" : "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    if (!coluna || !Q_Parametros_Financeiro.Active() || Q_Parametros_Financeiro.IsEmpty()) return;
    const QVariant codigo = Q_Parametros_Financeiro.FieldByName(QLatin1String(coluna))->Value();
    // A column without a value empties the code instead of leaving the previous proposal. Only
    // field and label are set here; b_adicionaClick checks existence and permission when a title
    // is added.
    Edit_Instrucao->SetText(codigo.isNull() ? QString() : rtl::FloatToStr(codigo.toDouble()));
    Lb_Instrucao->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), codigo)
                                 .toString());
}

void TF_Instrucao_Titulo::FormClose(ui::Component&, ui::TCloseAction& action) {
    // Compares the recorded instruction amounts with the return before letting the screen close.
    // It applies to ungrouped returns of type 0 or 1 with abrangencia 1 whose composicao is not
    // "O"; other closings pass straight through.
    const DadosDevolucaoInstrucao& d = dados_devolucao;
    if (!devolucao || d.agrupado != 0 || (d.tipo_devolucao != 0 && d.tipo_devolucao != 1) || d.abrangencia != 1 ||
        d.composicao == QLatin1String("O"))
        return;
    data::Query q(&Data_Base(), "Q_VerificaInstrucao");
    // The amount of an instruction is stored as text in COMPLEMENTO, so it is read through
    // ValorTextoSQL. Instructions with the full-return code on titles of this order are included,
    // earlier ones as well as those written in this showing.
    q.SQL().SetText(QStringLiteral("SELECT ") + ValorTextoSQL(QStringLiteral("I.COMPLEMENTO")) + QStringLiteral(
        " COMPLEMENTO FROM VELDA_FIN.INSTRUCAO_TITULO I\n"
        " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo\n"
        "   AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
        "         FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :pedido)"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(d.codigo_instrucao_integral);
    q.ParamByName(QStringLiteral("pedido"))->SetValue(d.sequencial_pedido);
    q.Open();
    double soma = 0;
    for (q.First(); !q.Eof(); q.Next()) soma = hostdb::decimal::add(soma, q.Fields(0)->AsFloat());
    // Both sides are rounded to cents in the same way before the comparison, so a difference below
    // a cent does not raise the question.
    soma = hostdb::decimal::round(soma, 2, hostdb::decimal::Rounding::HalfAwayFromZero);
    const double total =
        hostdb::decimal::round(d.total_desconto, 2, hostdb::decimal::Rounding::HalfAwayFromZero);
    // Equal amounts let the screen close without a question and without changes.
    if (ComparaDecimais(2, soma, total) == 0) return;
    const QString mascara = QStringLiteral("###,###,##0.00");
    const int resposta = ui::MessageDlg(QStringLiteral("Valor da Instrução (R$ ") + rtl::FormatFloat(mascara, soma) +
                                            QStringLiteral(") não confere com o Valor Total da Devolução (R$ ") +
                                            rtl::FormatFloat(mascara, total) + QStringLiteral("). Deseja Continuar!"),
                                        ui::mtInformation, {ui::mbYes, ui::mbNo});
    // Only an explicit No leads to the undo; with another answer the screen closes and the
    // instructions stay.
    if (resposta != ui::mrNo) return;
    // Only what this screen wrote goes: earlier instructions of the order stay.
    for (const double chave : instrucoes_gravadas) {
        data::Query x(&Data_Base());
        // The relation to the return refers to the instruction by its key, so it is deleted before
        // the instruction itself.
        x.SQL().SetText(QStringLiteral(
            "DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :chave"));
        x.ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
        x.ExecSQL();
        x.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :chave"));
        x.ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
        x.ExecSQL();
    }
    // Taking the titles out of selection 5 lets them appear again when Q_Titulo is reopened below.
    for (const double titulo : titulos_gravados) {
        data::Query x(&Data_Base());
        x.SQL().SetText(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = :titulo"));
        x.ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
        x.ExecSQL();
    }
    // The undo stands on its own before the screen goes on, as the instructions did.
    Data_Base().CommitAtOnce();
    // Emptied after the commit, so a second attempt to close does not try to delete the same keys
    // again.
    instrucoes_gravadas.clear();
    titulos_gravados.clear();
    Q_Titulo.Close();
    Q_Titulo.Open();
    // caNone keeps the screen open, and rtl::Abort ends the closing here so the user can enter the
    // instructions again.
    action = ui::caNone;
    rtl::Abort();
}

// ---- title list ----

void TF_Instrucao_Titulo::Parametros(data::Query& q) {
    // Works from the text about to be opened, because the statements differ in which parameters
    // they contain. Asking for a name that is not in the text is avoided by testing for it first.
    const QString sql = q.SQL().Text();
    // The colon is part of the search, so ":empresa" is not found inside ":codigo_empresa_local".
    // The end is left open, which lets "LISTADO" match LISTADO0, LISTADO1 and so on.
    auto tem = [&](const char* p) { return sql.contains(QLatin1Char(':') + QLatin1String(p), Qt::CaseInsensitive); };
    if (tem("codigo_empresa_local")) {
        // The local company is bound in both modes, ahead of the return check. With the panel
        // hidden or the field blank it is 0, which switches the condition off in FiltroEmpresa.
        const QString local = EdtEmpresaLocal->Text().trimmed();
        q.ParamByName(QStringLiteral("codigo_empresa_local"))
            ->SetAsFloat(ComContaVisivel() && !local.isEmpty() ? rtl::StrToFloat(local) : 0);
    }
    // In a goods return the remaining parameters are not touched here.
    if (devolucao) return;
    if (tem("empresa")) {
        // No selection in the combo counts like the entry with key 0, meaning all companies.
        const QVariant e = DBLookupComboBox1->KeyValue();
        q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(e.isNull() ? 0 : e.toDouble());
    }
    if (CheckBox1->Checked() && tem("data_inicial")) {
        // Both dates are bound at midnight and BETWEEN includes both ends, so equal dates select
        // one day.
        q.ParamByName(QStringLiteral("data_inicial"))->SetAsDateTime(QDateTime(DataInicial->Date(), QTime()));
        q.ParamByName(QStringLiteral("data_final"))->SetAsDateTime(QDateTime(DataFinal->Date(), QTime()));
    }
    if (cbEspecie->Checked() && tem("CODIGO_ESPECIE"))
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE"))->SetAsString(edEspecie->Text().trimmed());
    if (tem("PALAVRA")) q.ParamByName(QStringLiteral("PALAVRA"))->SetAsString(palavra);
    if (tem("LISTADO"))
        for (int i = 0; i < q.Params().Count(); ++i) {
            // The number of these parameters depends on the pending rows, so they are found by
            // name prefix. listados holds their values under the same names Montar_SQL_Titulo
            // wrote into the text.
            data::Param& p = q.Params()[i];
            if (p.Name().startsWith(QLatin1String("LISTADO"))) p.SetValue(listados.value(p.Name()));
        }
}

QString TF_Instrucao_Titulo::TextoBase() const {
    // The period takes precedence over the closed folders, and without either the full list is
    // used. The species condition is appended before the wrapping because it refers to ET, an
    // alias known only inside the closed-folder statement.
    QString base;
    if (CheckBox1->Checked())
        base = rbEmissao->Checked() ? Q_Titulo_Emissao : Q_Titulo_Vencimento;
    else if (CheckBox2->Checked())
        base = Q_PastasFechadas + (cbEspecie->Checked() ? QStringLiteral("   AND ET.CODIGO_ESPECIE = :CODIGO_ESPECIE\n")
                                                         : QString());
    else
        base = sql_anterior_titulo;
    // Oracle does not accept a column alias in the WHERE of the SELECT that defines it. The outer
    // SELECT makes names such as "Favorecido" usable for the filter.
    return QStringLiteral("SELECT * FROM (") + base + QStringLiteral(")");
}

// The filter line of the search: the chosen column against the bound word.
QString TF_Instrucao_Titulo::LinhaFiltro(data::Query&) {
    // Leaves the word in palavra and returns SQL that refers to it as :PALAVRA; Parametros joins
    // the two at opening. The typed text thus never becomes part of the statement.
    QString p = Word_Search->Text();
    if (rbMaiusculas->Checked())
        p = p.toUpper();
    else if (rbMinusculas->Checked())
        p = p.toLower();
    // With operator 0 an empty word turns into the pattern %%, which in Oracle matches each value
    // that is not null; titles with nothing in the chosen column still drop out.
    palavra = p.trimmed();
    const int coluna = ComboBox1->ItemIndex();
    // A combo without a valid selection searches Favorecido, entry 4.
    const QString nome = coluna >= 0 && coluna < ColunasPesquisa().size() ? ColunasPesquisa()[coluna] : ColunasPesquisa()[4];
    return QStringLiteral(" WHERE ") + Predicado(ComboBox2->ItemIndex(), nome);
}

void TF_Instrucao_Titulo::B_PesquisaClick(ui::Component&) {
    if (devolucao) return;
    ui::ScreenCursorGuard espera(ui::crSQLWait);
    // The search is kept as text so that Montar_SQL_Titulo can apply it again after rows are added
    // or removed. The two markers are SQL comments and have no effect on the result.
    sql_apos_pesquisa = TextoBase() + QStringLiteral("\n/* Clausula WHERE */\n") + LinhaFiltro(Q_Titulo) +
                        QStringLiteral("\n/* Clausula ORDER BY */\n");
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    // Wraps the stored search once more, so the exclusion of pending titles can be added without
    // knowing whether the inner text already has a WHERE.
    QString sql = QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa + QStringLiteral(" ) ");
    // The old names are dropped first, because the numbering starts again at LISTADO0.
    listados.clear();
    if (Q_Instrucao.Active() && !Q_Instrucao.IsEmpty()) {
        QStringList marcas;
        // The loop moves the cursor of the pending rows. Returning to the bookmark keeps the
        // user's current row, which b_removeClick would delete.
        const data::TBookmark atual = Q_Instrucao.GetBookmark();
        Q_Instrucao.DisableControls();
        for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) {
            // One parameter per pending row. Two rows give WHERE "Chave" NOT IN (:LISTADO0,
            // :LISTADO1), with the title keys waiting in listados under those names.
            const QString nome = QStringLiteral("LISTADO%1").arg(marcas.size());
            listados.insert(nome, Numero(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"));
            marcas << QLatin1Char(':') + nome;
        }
        Q_Instrucao.GotoBookmark(atual);
        Q_Instrucao.EnableControls();
        // Added only when rows are pending, since NOT IN with an empty list is not valid SQL.
        sql += QStringLiteral("WHERE \"Chave\" NOT IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    Q_Titulo.Close();
    Q_Titulo.SQL().SetText(sql);
    // Opening triggers Parametros, which needs the finished text and the filled listados; both
    // must be ready by now.
    Q_Titulo.Open();
}

void TF_Instrucao_Titulo::SpeedButton2Click(ui::Component& sender) {
    if (devolucao) return;
    sql_apos_pesquisa.clear();
    const QString base = TextoBase();
    // Besides returning the filter this call sets palavra, which the search opened below needs.
    filtro_pesquisar_incluir = LinhaFiltro(Q_Auxiliar);
    sql_apos_pesquisa2 = base + QStringLiteral("\n/* Clausula WHERE */\n") + filtro_pesquisar_incluir +
                         QStringLiteral("\n/* Clausula ORDER BY */\n");
    // The list to show at the end: titles of the current base that are in selection 0. It is set
    // aside while the actual search runs.
    sql_apos_pesquisa = base + QStringLiteral(" WHERE \"Chave\" IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)");
    // The titles found, less those already listed, join selection 0.
    const QString guardado = sql_apos_pesquisa;
    // The search is opened through Montar_SQL_Titulo to get the exclusion of pending titles and
    // the parameter binding from it.
    sql_apos_pesquisa = sql_apos_pesquisa2;
    Montar_SQL_Titulo();
    int achados = 0;
    // The keys go into CLAUSULA_IN under 0. Within one showing, later searches add to this
    // selection; FormShow empties it.
    for (Q_Titulo.First(); !Q_Titulo.Eof(); Q_Titulo.Next()) {
        InsereClausulaIn(0, Q_Titulo.FieldByName(QStringLiteral("Chave"))->Value());
        ++achados;
    }
    Data_Base().CommitAtOnce();
    // From here on rebuilding the list shows selection 0 instead of the search itself.
    sql_apos_pesquisa = guardado;
    Montar_SQL_Titulo();
    // Adding starts only when the search found something; otherwise the instruction checks and the
    // dialog would appear for an empty list.
    if (achados > 0) b_adicionaClick(sender);
}

void TF_Instrucao_Titulo::b_selecionaClick(ui::Component&) {
    // Without an open list there are no rows to mark. After marking, the cursor returns to the
    // first title.
    if (!Q_Titulo.Active()) return;
    DBGrid1->SelectedRows.SelectAll();
    Q_Titulo.First();
}

void TF_Instrucao_Titulo::CheckBox1Click(ui::Component&) {
    const bool marcado = CheckBox1->Checked();
    for (ui::Control* c : {static_cast<ui::Control*>(DataInicial), static_cast<ui::Control*>(DataFinal),
                           static_cast<ui::Control*>(rbVencimento), static_cast<ui::Control*>(rbEmissao)})
        c->SetVisible(marcado);
    if (!marcado) return;
    // Ticking the box proposes the due date and a period of just today, so the parameters have
    // defined values from the start.
    rbVencimento->SetChecked(true);
    DataInicial->SetDate(Hoje());
    DataFinal->SetDate(Hoje());
    // Period and closed folders exclude each other in TextoBase, so ticking one unticks the other;
    // CheckBox2Click does the same in the opposite direction.
    if (CheckBox2->Checked()) CheckBox2->SetChecked(false);
}

void TF_Instrucao_Titulo::CheckBox2Click(ui::Component&) {
    const bool marcado = CheckBox2->Checked();
    for (ui::Control* c : {static_cast<ui::Control*>(cbEspecie), static_cast<ui::Control*>(edEspecie),
                           static_cast<ui::Control*>(SpeedButton1), static_cast<ui::Control*>(lbEspecie)})
        c->SetVisible(marcado);
    // The species filter starts switched off whichever way the box changes, so no hidden species
    // condition remains in effect.
    cbEspecie->SetChecked(false);
    // Called directly so that the field, button and colour match the unticked state even when the
    // box was already unticked.
    cbEspecieClick(*cbEspecie);
    if (marcado && CheckBox1->Checked()) CheckBox1->SetChecked(false);
}

void TF_Instrucao_Titulo::cbEspecieClick(ui::Component&) {
    const bool marcado = cbEspecie->Checked();
    // The species can be typed or searched only while its filter is on; the colour shows the same
    // state.
    edEspecie->SetEnabled(marcado);
    SpeedButton1->SetEnabled(marcado);
    edEspecie->SetColor(marcado ? ui::clWhite : ui::clBtnFace);
    if (marcado && edEspecie->CanFocus()) edEspecie->SetFocus();
}

void TF_Instrucao_Titulo::SpeedButton1Click(ui::Component&) {
    // This search form is shared, so its statement, result column and search mode are set before
    // each use here. Column 2 of the text is the species code.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM VELDA_FIN.ESPECIE_TITULO"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant especie;
    F_PesquisaGlobal->Open(especie);
    if (especie.isNull()) return;
    edEspecie->SetText(especie.toString());
    // Runs the exit handler by hand so that the description follows the chosen code.
    edEspecieExit(*edEspecie);
}

void TF_Instrucao_Titulo::edEspecieExit(ui::Component&) {
    // Fills in the description only. An unknown species is not refused here; as a filter it simply
    // has no titles to match.
    lbEspecie->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_ESPECIE"), edEspecie->Text().trimmed())
                              .toString());
}

void TF_Instrucao_Titulo::DBGrid1TitleClick(const QString& campo) {
    if (campo.isEmpty()) return;
    ui::ScreenCursorGuard espera(ui::crSQLWait);
    // Sorts whatever statement is in use, so the search and the exclusion of pending titles stay
    // in place. The order lasts until Montar_SQL_Titulo composes the text anew, as that does not
    // include it.
    QString sql = Q_Titulo.SQL().Text();
    const QString marcador = QStringLiteral("/* Clausula ORDER BY T */");
    // The marker shows whether this text was sorted before. The first click wraps the statement
    // and adds the marker; a later one cuts at the marker and writes a new ORDER BY. Clicking
    // Valor and then Chave leaves one wrapper, ordered by Chave.
    const int pos = sql.indexOf(marcador);
    if (pos >= 0)
        sql = sql.left(pos);
    else
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X\n");
    // The column goes in double quotes for the same reason as in Predicado: the names are
    // case-sensitive aliases, some with spaces.
    sql += marcador + QStringLiteral("\nORDER BY \"") + campo + QLatin1Char('"');
    Q_Titulo.Close();
    Q_Titulo.SQL().SetText(sql);
    // The parameters of the inner statement are bound again on opening. palavra and listados still
    // hold the values that belong to it, so sorting does not change which titles are shown.
    Q_Titulo.Open();
}
