#pragma once
// U_VELDA: the routine database work every screen shares (configuration switches, sequences, lookups,
// session user and company, the selection table, the audit log, preferences, optional SQL sections),
// the shared business checks, the screen-control routines and the tax arithmetic of incoming items.
//
// Each function runs its own short query on Data_Base(), created and freed for the call. Table, column
// and sequence names and extra conditions come only from the program's own code; values are always
// bound.
//
//     const QVariant log = LeConfiguracao("ativa_log_auditoria");
//     const double seq = ProximoSequencial("VELDA_VEN.SQ_PEDIDO");
//     LimpaClausulaIn(2); InsereClausulaIn(2, 1234.0);
//     AtivaTrechosSQL(Q_Pedido, {"FILTRO_CLIENTE"}, true);

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

namespace data {
class Dataset;
class Database;
class Query;
class Params;
class Field;
}  // namespace data
namespace ui {
class Component;
class Control;
}  // namespace ui

// ---- Library-wide state ------------------------------------------------------------------------------

// Set by the list-form bases when a list form is created; the audit log writes only once it is set.
extern bool FormListaCriado;
extern const std::array<QString, 12> MesesDoAno;

// ---- Configuration, sequences and lookups -------------------------------------------------------------

// The column of the one-row VELDA.CONFIG_VELDA; Null when the table has no row.
QVariant LeConfiguracao(const QString& coluna);
// Next value of a sequence ("VELDA_VEN.SQ_PEDIDO"); any failure raises "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequence);
// The field of the first row whose key column equals the value (bound as its text), further restricted
// by the extra condition (SQL from code) when given; Null when none.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                         const QVariant& valor, const QString& condicao = QString());
// The same with the result in a variable, as the screens call it.
void BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                     QVariant& resultado, const QVariant& valor, const QString& condicao = QString());
// A new parameter list with the first matching row (one parameter per column, values as text), or
// null when no row matches. The key value is bound with its own type.
std::unique_ptr<data::Params> BuscaRegistroParametros(const QString& tabela, const QString& campos,
                                                      const QString& campoChave, const QVariant& valor,
                                                      const QString& condicao = QString());
// A new, open query on Data_Base; the caller owns it.
std::unique_ptr<data::Query> AbreConsulta(const QString& sql);

// ---- Session, user and company -------------------------------------------------------------------------

QDateTime DataHoraServidor();
// The session's current company (0 when none is set).
int EmpresaAtual();
QString UsuarioAtual();
int CodigoUsuarioAtual();
// "<Todas>" for 0 or less; otherwise RAZAO_SOCIAL in upper case.
QString RazaoSocialEmpresa(int empresa);
QString NomeInstalacao();
// The current company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
QString RamoAtividadeEmpresa(int empresa);
QString NomeComputadorCliente();
// "Janeiro" .. "Dezembro".
QString NomeDoMes(int mes);

// ---- Selection table, audit, preferences, messages -----------------------------------------------------

void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER, each bound with its own type; any other type
// raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const QVariant& valor);
// The same for a whole list, each statement prepared once; a value of any other type raises the same
// error before any row is inserted.
void InsereClausulaIn(int chave, const QVariantList& valores);
void GravaLogAuditoria(const QString& log, const QString& action, const QString& form);
// The check boxes inside the group box (at any depth), saved for the user and form / restored.
void GravaPreferencia(const QString& form, ui::Control& grupo);
void LePreferencia(const QString& form, ui::Control& grupo);
QString MensagemPacote(const QString& mensagem);
bool TemPermissao(const QString& acao, const QString& form);

// ---- SQL text and dataset routines --------------------------------------------------------------------

// Switches the optional sections "/*X(I)*/ ... /*X(F)*/" (active) and "/*X(R) ... X(R)*/" (inactive,
// with "::" for every ":") of the query's SQL.
void AtivaTrechosSQL(data::Query& query, const QStringList& trechos, bool ativa);
// The same on a text.
QString AtivaTrechosTexto(const QString& sql, const QStringList& trechos, bool ativa);
void SubstituiTextoSQL(data::Query& query, const QString& antigo, const QString& novo);
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
QString TextoEmUmaLinha(const QString& texto);
// The SQL that reads an amount kept as text (an instruction's complement) as a number, whichever way the
// system wrote it: "1.234,56", "1234,56", "1234.56", "50,00", "50", blanks dropped. A "." is the decimal
// only when it is the text's one separator; otherwise "." groups thousands and "," is the decimal. The
// result goes through TO_NUMBER under the numeric characters the system sets (",."); Null stays Null.
//     "SELECT SUM(" + ValorTextoSQL("it.COMPLEMENTO") + ") FROM VELDA_FIN.INSTRUCAO_TITULO it ..."
QString ValorTextoSQL(const QString& expressao);
void ReabreMantendoPosicao(data::Dataset& dataset);
// True when the record being edited or inserted holds a change.
bool RegistroAlterado(const data::Dataset* query);
// Closes every open query component the form owns (its owned components that are also queries).
void FechaConsultasForm(ui::Component& form);
QVariant SeVariant(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// Transaction descriptor of the transaction routines: id, global id, isolation level
// (0 unspecified, 1 dirty read, 2 read committed, 3 repeatable read, 4 snapshot, 5 serializable).
struct TTransactionDesc {
    int TransactionID = 0;
    int GlobalID = 0;
    int IsolationLevel = 0;
};
void IniciaTransacaoFD(data::Database& conexao, const TTransactionDesc& transacao);
void ConfirmaTransacaoFD(data::Database& conexao, const TTransactionDesc& transacao);
void DesfazTransacaoFD(data::Database& conexao, const TTransactionDesc& transacao);

// ---- Business checks -----------------------------------------------------------------------------------

bool PodeImprimirBoleto(double titulo);
bool BoletosNotaLiberados(double nota);
bool CategoriaPedidoAtiva(double categoria);
// The text of all divergences between the key and the note; empty when they match.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpj, const QString& cnpjAlternativo,
                          const QDateTime& emissao, int modelo, int serie, int numero);
// The text of all reasons why the weighing cannot serve the loading list; empty when it can.
QString ValidaPesagem(double romaneio, double pesagem);
// Returns when the user may invoice a CT-e; otherwise warns and aborts silently.
void VerificaPermissaoCTe();
bool CNPJValido(const QString& cnpj);
int EntidadeAtiva(double entidade);
// Process, company (0 or Null = the session's company) and entity (0 never skips the check).
bool ConsultaSefazHabilitada(const QString& processo, const QVariant& empresa, double entidade);
bool ConsultaSefazEntidade(double entidade);
bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
int VerificaLiberacaoVencimento(const QString& titulo, const QString& usuario, const QDateTime& vencimento,
                                double fornecedor, double empresa);
QString FormataNumeroTitulo(const QVariant& titulo, const QString& separador, const QString& formato,
                            const QVariant& parcela, double empresa);
QString RegiaoUFCliente(double cliente);

// The bank-slip certification gate of the receivables (account text "number-digit", warn flag,
// collection species, account). The receivables fill it; until then a slip is certified when
// VELDA_FIN.HOMOLOGACAO_BOLETO has a row for the species and account.
using TBoletoHomologado = bool (*)(const QString& conta, int avisa, const QVariant& especie,
                                   const QVariant& contaCorrente);
extern TBoletoHomologado BoletoHomologadoGate;

// ---- Screen-control routines ---------------------------------------------------------------------------

void HabilitaControles(ui::Control& container, bool habilita);
void HabilitaControlesPorTag(ui::Control& container, bool habilita, int tag);
// flag 1 = editable look, anything else read-only.
void HabilitaEdicaoControles(ui::Control& container, int flag);
// flag non-zero = editable look.
void HabilitaEdicaoControle(ui::Control& control, int flag);
void HabilitaControle(ui::Control& control, int flag);
// flag -1: looked up from the situation's "diferimento"; 1 opens the data-aware edit, anything else
// closes it and sets its field to 0.
void HabilitaDiferimento(const QString& cst, ui::Control& edit, int flag);
void FocaControle(ui::Control& control);
void OrganizaBotoesBarra(ui::Control& barra);
// Asks a file name and writes the grid's rows (every group expanded) as .xlsx or .xls.
void ExportaGridExcel(ui::Control& grid);
// The same without the dialogs: the file's extension chooses the format.
void ExportaGridArquivo(ui::Control& grid, const QString& arquivo);

// ---- Tax routines --------------------------------------------------------------------------------------

void CalculaValoresItemEntrada(double& aliquota, double& reducao, double& base, double descontoNota,
                               double valorItem, double produtosNota, double despesasNota, double frete,
                               double ipiBase, int tipoTributacao, int ajustaRateio, double& descontoItem,
                               double& despesasItem, double& valorIcms, int recalculaBase, int calculaValor,
                               double nota, double item, int descontoNaoDeduz, int regimeEspecial,
                               double percentualDiferido, const QVariant& descontoProprio, int modalidadeBase,
                               double valorPauta);
void AjustaRateioItemEntrada(double& descontoItem, double& despesasItem, double valorItem,
                             double descontoNota, double despesasNota, double item, double nota);
// tipos: quoted codes from the calling code ("'DE','FE'").
QVariant OperacaoSTDief(const QString& tipos, double valorImposto, double natureza);
bool CSTMonofasico(const QString& cst);
int TributacaoMonofasicaProduto(const QString& tipo, double produto);
QString UnidadeTributavelProduto(double produto);
int SomaIPIBaseICMS(const QVariant& produto, double cliente, double categoria);
void DadosCombustivelANP(const QDateTime& dataEntrada, const QVariant& material, double& adRemIcms,
                         double& indiceMistura);
