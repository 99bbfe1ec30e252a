#pragma once
// What the stand-alone-note forms share: the note query of the notes selected under VELDA.CLAUSULA_IN
// key 0 (ORIGEM 'M'), its auxiliary queries, the run (page, confirmation, one job, the note number, the
// after-print block) and the hand-over of a whole run to another form by company.
//
//   avulsa::TLayoutAvulsa l;                  // page, gate, numbering, query variant
//   avulsa::ImprimeNotasAvulsas(owner, rd, l, [](avulsa::TNotaAvulsa& n) { ... });

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "printing/notes/formulario/U_FormularioNota.h"

namespace data {
class Dataset;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace avulsa {

extern const QString kMaisItensQuePermitido;
extern const QString kClausulaCif;

// The variants of the note query the forms use; the default is its fullest form.
struct TConsultaNota {
    bool horaSaida = true;      // HORA_SAIDA, the server's time as the query runs
    bool substituicao = true;   // BASE_ICMS_SUBSTITUICAO and the substitution value
    QString nomeSubstituicao = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");
    bool empresa = true;        // RAZAO_SOCIAL_EMPRESA, SIF (the company table)
    bool nomeSoEntidade = false;  // NOME_CLIENTE the entity's name alone
    bool orgaoPublico = false;    // CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO
    bool propriedadeDescricao = false;  // the property's name and district before its address
    // The property's description (else the party's street and number) and its district (else the party's).
    bool propriedadeNvl = false;
    // The reduced form: address, tax ids and telephone of the customer row, the plate of the carrier.
    bool reduzida = false;
    QString marca;                  // the form's tag comment after SELECT ("/*PRG#7593*/")
    bool tipoPessoaTransp = false;  // TIPO_PESSOA_TRANSP, the carrier entity's TIPO_ENTIDADE
    QString nomeInscricao = QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE");  // the state registration's alias
    QStringList colunasExtras;  // further columns, as expressions ("NOTA_SAIDA.ALIQUOTA_FRETE")
    QString semTransportadora = QStringLiteral("O PROPRIO");  // the carrier's name on a note without one
    bool baseSemIcmsZero = false;  // BASE_ICMS 0 when the note's ICMS value is 0
    bool ordenada = true;  // off: the notes come in the database's order (no ORDER BY)
};
// The note query's statement, ordered by the note number then the key (unless `ordenada` is off).
QString SqlNotas(const TConsultaNota& forma);

// The auxiliary queries of a note, opened for its key, owned by `owner`.
// Items (SEQ_NOTA); `unidadeDoItem`: the item's own unit, no fall-back to the product's weight unit.
// `tipo` (when given) keeps the items of that TIPO alone ('P' products, 'S' services).
std::unique_ptr<data::Query> AbreItens(ui::Component* owner, double nota, bool unidadeDoItem = false,
                                       const QString& tipo = QString());
// Receivable titles in due-date order: data_vencimento, VALOR, numero_titulo.
std::unique_ptr<data::Query> AbreParcelas(ui::Component* owner, double nota);
// `marca`: the form's tag comment after SELECT.
// Distinct ICMS-group observations of the note's items: OBSERVACAO.
// `regimeDoCliente`: a text of the RICMS decree regime only for a customer of that regime.
std::unique_ptr<data::Query> AbreObservacoesGrupoIcms(ui::Component* owner, double nota, const QString& marca = QString(),
                                                      bool regimeDoCliente = false);
// FROM and WHERE of the ICMS-group texts that apply to note :sequencial_nota (tables ITEM, ITEM_GRUPO_ICMS ...).
QString OrigemGrupoIcms(bool regimeDoCliente = false);
// The note's ICMS tax lines: CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACAO.
std::unique_ptr<data::Query> AbreTributacao(ui::Component* owner, double nota, const QString& marca = QString());
// The note's NCM list: Codigo_Classificacao, Classificacao_Fiscal.
std::unique_ptr<data::Query> AbreNcm(ui::Component* owner, double nota, const QString& marca = QString());

enum class TNumeracaoAvulsa {
    Guardada,  // the note's NOTA_SAIDA
    Alocada    // under the sequence lock while controla_formulario is 0 and the note is not printed
};

struct TLayoutAvulsa {
    QString nome;  // the routine's name, the job's title
    formulario::TPaginaLayout pagina;
    bool setup = true;     // the component's Setup after Abrir; cancelled: nothing prints
    bool dialogo = false;  // the stand-alone-note screen's print dialog first; cancelled: nothing happens
    TConsultaNota consulta;
    TNumeracaoAvulsa numeracao = TNumeracaoAvulsa::Guardada;
    // The form's own rule on a number drawn under the lock (it is stored as it comes back).
    std::function<double(double)> ajustaNumero;
    // The form shows its own preview and prints from its button: the after-print blocks of the run wait
    // until Fechar returns and run, in note order, only when the job was printed.
    bool previewProprio = false;
    // controla_formulario null numbers as 0 does; off, a null switch prints the stored number.
    bool controlaNuloNumera = true;
    // The form numbers every note not printed yet, whatever controla_formulario says.
    bool numeraSempre = false;
    // In place of the shared after-print block: a note not printed before gets SITUACAO 'I' alone, in a
    // block that commits (not on a preview).
    bool blocoSituacao = false;
    // The block right after the number is drawn, before the note is composed, in a transaction of its own
    // (the open one when there is one): lock, number and block commit together or roll back together.
    bool blocoAntecipado = false;
    bool gravaUF = false;  // the block also sets UF (the header's UF_CLIENTE)
    // Off: a note printed with its stored number (switch not 0) writes nothing.
    bool gravaGuardada = true;
    // The form's own note query, its statement and its binds (default: SqlNotas of `consulta`).
    std::function<QString()> sqlNotas;
    std::function<void(data::Query&)> parametrosNotas;
    QString marcaBloco;  // the form's tag comment in the after-print block's note update
    // The tag also on the numbering block's title select and sequence update.
    bool marcaBlocoInteiro = false;
    QString marcaNumero;  // the form's tag comment in the number query
    // The numbers of a run shown in the form's own preview are drawn in one transaction of the run: a
    // later note of a company goes on from the number drawn before it, and the lock, the numbers and the
    // held blocks commit together after a print, or roll back when nothing was printed.
    bool numeracaoDaExecucao = false;
    // The form's own after-print block in place of the shared one: it runs for every printed note, one
    // printed before included, with the note's key and number (not on a preview, nor for a note without
    // a stored number).
    std::function<void(double chave, double numero)> blocoProprio;
    // Run on the component right before the job is closed.
    std::function<void(textprint::TRDprint&)> antesDeFechar;
};

// The note in hand: its row, its number, the page it prints on.
struct TNotaAvulsa {
    data::Query& nota;
    double numero = 0;
    formulario::TFormularioNota& p;
    ui::Component* owner;
};

// Prints the selected notes as `layout` says, on one job of `rd`: for each note its number, `imprime`
// (which counts the note's body before it places anything and refuses it through Recusa) and, unless the
// note is printed already or the run is a preview, the after-print block. A note that fails or is refused
// leaves no page; the notes before it still print; the error or the silent abort then passes on. What the
// run sets on `rd` is put back afterwards.
void ImprimeNotasAvulsas(ui::Component* owner, textprint::TRDprint* rd, const TLayoutAvulsa& layout,
                         const std::function<void(TNotaAvulsa&)>& imprime);

// The note does not fit its form: the message, then a silent stop (nothing of it was placed). Inside a
// run the message comes once the run has handed over or undone what it holds.
[[noreturn]] void Recusa();

// The after-print block of a note: SITUACAO 'I' (and the number when `comNumero`), its titles
// renumbered after the number, the company's sequence advanced to it (never lowered); commits.
void GravaNotaImpressa(double chave, double nota, double empresa, bool comNumero, const QString& marca = QString());
// The same block without its COMMIT, for a caller that holds the transaction; `uf` is set when given.
// `marcaInteira`: the tag on the title select and the sequence update too.
void GravaNotaNumerada(double chave, double nota, double empresa, const QVariant& uf, const QString& marca = QString(),
                       bool marcaInteira = false);
// SITUACAO 'I' alone, committed inside the block.
void GravaSituacaoImpressa(double chave, const QString& marca = QString());

// A whole run handed to another form by the highest company of the selection: when `destinos` has that
// company, its routine prints everything with the caller's owner and printer, and the caller stops
// through a silent Abort. Returns when no destination has the company.
using TRotinaAvulsa = void (*)(ui::Component*, textprint::TRDprint*);
void DespachaPorEmpresa(ui::Component* owner, textprint::TRDprint* rd, const std::map<int, TRotinaAvulsa>& destinos);

// Shared text rules.
QString Cfop(const QString& codigo);
// The tax id by the person's kind; a foreign customer's "00.000.000/0000-00" when `estrangeiro`.
QString DocumentoCliente(const data::Dataset& nota, bool estrangeiro = true);
// The CIF body line when the note is CIF with a freight value, else empty.
QString LinhaCif(const data::Dataset& nota);
// The freight box: FRETE when the freight is not CIF, else "0,00".
QString FreteCaixa(const data::Dataset& nota);
// The text cut into pieces of `largura` (the first `pecas`, empty ones left out).
QStringList Pedacos(const QString& texto, int largura, int pecas);

}  // namespace avulsa
