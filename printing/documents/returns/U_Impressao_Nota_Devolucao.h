#pragma once
// The return notes printed on the customers' pre-printed forms. Every customer's routine is the same
// run (selection of VELDA.CLAUSULA_IN key 0, page, confirmation, note number, pages, write-back) told by
// a description of its form: its page, how it confirms, its statements, how it numbers and writes back
// its notes, how its items flow over the sheets and its layout tables.
//
//   TMembroDevolucao m = ...;               // the customer's unit fills it
//   ImprimeNotaDevolucao(owner, rd, m);     // the export's routine
//
// The calling return screen carries the rural property chosen for the return (ID_PROPRIEDADE_RURAL), the
// return it shows (ID_DEVOLUCAO_CLIENTE) and its print dialog PrintDialog1.

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "printing/notes/formulario/U_FormularioNota.h"

namespace data {
class Database;
class Dataset;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

namespace devolucao {

extern const QString kMaisItensQuePermitido;
extern const QString kSemSequencia;

// What the calling screen hands over besides the selection.
struct TChamada {
    QVariant propriedade;     // rural property chosen for the return; null: none
    QVariant devolucaoAtual;  // the return the screen shows
    // The rural property's address values (endereco, bairro, inscricao_produtor, cidade, cep, uf; a
    // missing value reads "0") when the member looks it up and it exists.
    std::optional<std::array<QString, 6>> enderecoPropriedade;
};
// The calling screen's values, from its dynamic properties.
TChamada LeChamada(ui::Component* owner);

enum class TConfirmacao {
    Nenhuma,
    DialogoChamador,  // the calling screen's print dialog before anything; cancelled: nothing happens
    SetupIgnorado,    // the component's Setup after Abrir, its answer not examined
    DialogoChamadorSetup,  // both: the screen's dialog first, then Setup after Abrir
    SetupPortao            // Setup after Abrir; false ends the run silently before the first return
};

enum class TNumeracaoDevolucao {
    Sequencia,  // drawn under the sequence lock before the pages (six-zero rule), reprints keep theirs
    SequenciaControlada,  // drawn (no six-zero rule) while controla_formulario is 0, held until the
                          // write-back
    Guardada              // the incoming note's stored number
};

// Whose state decides the write-back: the incoming note's (neither "I" nor "C"), the return's own, or
// the incoming note's not being printed ("I") or not cancelled ("C") alone.
enum class TGuardaGravacao { SituacaoNota, SituacaoDevolucao, NotaNaoImpressa, NotaNaoCancelada };

// The write-back block's lines that carry the form's tag (empty: untagged).
struct TMarcasGravacao {
    QString begin, updateDevolucao, updateSequencia;
};

// The outgoing notes the return refers to, listed at the foot: the heading on `linha`, one note per row
// up to `ultimaLinha` (further notes are not printed).
struct TNotasReferenciadas {
    int linha = 0, ultimaLinha = 0, coluna = 0;
    QString marca;  // tag of the statement's first line
};

enum class TPaginacao {
    Continua,         // carry-forward sheets
    UmaPaginaLimite,  // one sheet; a return over its line limit is refused before the run prints
    UmaPagina,        // one sheet without limit
    // Sheets broken as the rows come: past `limitePagina` lines of a sheet, or earlier when the last row
    // and the observation's lines would pass it (they then go on together); QTD_ITENS of the item query
    // tells the last row.
    Antecipada
};

// A number printed at a place of the sheet: in the header (every sheet) or at the foot.
struct TCelulaNumero {
    int linha = 0, coluna = 0;
    textprint::TFonte estilo;
};

struct TMembroDevolucao {
    QString nome;  // the routine's name, for the job
    formulario::TPaginaLayout pagina;
    // Rows and columns set on the open job before its first text, when cells lie past the form (0: as set).
    int linhasTrabalho = 0, colunasTrabalho = 0;
    TConfirmacao confirmacao = TConfirmacao::Nenhuma;

    // Statements. The rural-property lookup runs once per call before the header query when set.
    bool consultaPropriedade = false;
    QString marcaPropriedade;  // tag of the lookup's first line
    std::function<void(data::Query&, const TChamada&)> preparaCabecalho;
    // The item query of a return; the engine binds :ID_DEVOLUCAO_CLIENTE.
    std::function<void(data::Query&)> preparaItens;
    // Binds the member's own values of a return's item query before it opens.
    std::function<void(data::Query&, const data::Dataset& cabecalho)> vinculaItens;

    TNumeracaoDevolucao numeracao = TNumeracaoDevolucao::Sequencia;
    TGuardaGravacao guarda = TGuardaGravacao::SituacaoNota;
    // The controlled numbering's own number (read in the transaction, after the sequence lock) instead
    // of the sequence's next one; it is written back without lowering the sequence.
    std::function<double(data::Database&, const data::Dataset& cabecalho)> proximoNumero;
    // The controlled numbering also keeps the stored number of a return already printed.
    bool reimpressaoPelaDevolucao = false;
    // The controlled numbering also keeps the incoming note's number for a return of TIPO_NOTA "T".
    bool reimpressaoTipoNota = false;
    // The write-back runs only for a number drawn in this run.
    bool gravaSoNumerada = false;
    std::function<QString(double)> textoNumero;
    std::vector<TCelulaNumero> numeroCabecalho;
    std::vector<TCelulaNumero> numeroRodape;
    // The last sheet's, when the foot prints it elsewhere than a continued sheet (empty: `numeroRodape`).
    std::vector<TCelulaNumero> numeroUltimaFolha;

    TPaginacao paginacao = TPaginacao::Continua;
    // Carry-forward sheets: a sheet holds `capacidade` item lines (one less after a brought-forward line)
    // and a return of up to `divisor` lines stays on one sheet.
    int capacidade = 19;
    int capacidadePrimeira = 0;  // the first sheet's, when it differs (0: `capacidade`)
    int divisor = 20;
    QString aTransportar, mascaraATransportar, deTransporte, mascaraDeTransporte;
    int colunaTransporte = 0;
    int colunaDeTransporte = 0;  // the brought-forward line's, when it differs (0: `colunaTransporte`)
    // The carry lines printed by the form (row, carried total) instead of text + total at the column.
    std::function<void(formulario::TFormularioNota&, int linha, double total)> linhaATransportar, linhaDeTransporte;
    bool transporteOcupa = true;  // the brought-forward line takes a row of the sheet
    bool ultimaCheia = false;     // the last sheet holds `capacidade` rows after that line
    // The sheet the last row fills breaks too, the foot standing alone on the next one.
    bool quebraAposUltima = true;
    std::vector<formulario::Campo> continuacao;  // the boxes filled on a sheet that goes on
    // Carry-forward sheets: the lines an item row takes (unset: 1, 2 with a printed item observation),
    // and the member's own printing of a row instead of the item table; it gives the last row it printed
    // on, the carry-forward line going on the row after it.
    std::function<int(const data::Dataset& itens, int indice)> pesoLinha;
    std::function<int(formulario::TFormularioNota&, const data::Dataset& cabecalho, const data::Dataset& itens)>
        imprimeLinha;
    // The first row the foot prints on for this return: the last item line stops above it.
    std::function<int(const data::Dataset& cabecalho)> primeiraLinhaRodape;
    // One sheet with a limit: the lines a return takes by the member's rule.
    int limiteLinhas = 0;
    std::function<int(data::Dataset& itens, const data::Dataset& cabecalho)> contaLinhas;

    // Sheets broken as the rows come: the lines of a sheet, and the return observation after the last row
    // in pieces at a column (no counter raised).
    int limitePagina = 0;
    int colunaObservacaoFinal = 0, pedacoObservacaoFinal = 0;

    // Layout tables.
    std::vector<formulario::Campo> cabecalho;
    std::vector<formulario::Campo> cabecalhoContinuacao;  // empty: the first sheet's
    int linhaAposCabecalho = 18;                          // the running row before the first item
    int linhaAposCabecalhoContinuacao = 0;                // on a continued sheet (0: the same)
    // Carry-forward sheets with product, discount and text rows told apart as on one sheet.
    bool tiposDeLinha = false;
    // The sheet mark: on each sheet that goes on, after its boxes (continua), and on the last sheet after
    // the foot (sheet = sheets).
    std::function<void(formulario::TFormularioNota&, int folha, int folhas, bool continua)> marcaFolha;
    std::vector<formulario::Campo> item;
    // Product rows only (a row with a code); others by kind below.
    std::vector<formulario::Campo> desconto;  // a row without code nor observation
    int colunaTexto = 0;                      // a row without code with observation: its text here
    // The item's observation on the next row (0: not printed), cut to `corteObservacaoItem`.
    int colunaObservacaoItem = 0, corteObservacaoItem = 0;
    // What a product row prints besides its table that depends on the header.
    std::function<void(formulario::TFormularioNota&, const data::Dataset& cabecalho, const data::Dataset& item)>
        aposProduto;
    std::vector<formulario::Campo> rodape;
    // What a table cannot say, after the items' rows (current row on the last one) and after the foot.
    std::function<void(formulario::TFormularioNota&, data::Dataset& cabecalho)> aposItens;
    std::function<void(formulario::TFormularioNota&, data::Dataset& cabecalho)> aposRodape;
    // Carry-forward sheets: after the foot, with the return's item rows.
    std::function<void(formulario::TFormularioNota&, data::Dataset& cabecalho, data::Dataset& itens)>
        aposRodapeItens;
    TMarcasGravacao marcasGravacao;
    // The member's own write-back after the pages instead of the numbering block (the guard still holds).
    std::function<void(data::Database&, const data::Dataset& cabecalho, double nota)> gravacao;
    TNotasReferenciadas notasReferenciadas;  // linha 0: none listed
    // After a return's pages and its write-back (nota: the printed number).
    std::function<void(data::Database&, const data::Dataset& cabecalho, double nota)> aposPaginas;
};

// Prints the returns of VELDA.CLAUSULA_IN key 0 as the member describes, on one job. A failure discards
// the job (and, while a number is drawn, rolls the numbering back) and passes on.
void ImprimeNotaDevolucao(ui::Component* owner, textprint::TRDprint* rd, const TMembroDevolucao& membro);

// The model's statements: the header of the returns of key 0, and the items of a return, with the
// columns `extras` adds after the ICMS rate.
QString SqlCabecalhoModelo();
QString SqlItensModelo(const QString& extras = QString(), const QString& valorTotal = QString());

// The header of the forms that print the customer's entity and the rural property chosen on the screen:
// the property's six address values bound as constant columns when it exists, else the customer's.
struct TCabecalhoEntidade {
    bool observacaoDaNota = false;   // the incoming note's OBSERVACOES, else the return's OBSERVACAO
    bool volumesDevolvidos = false;  // QUANTIDADE_VOLUMES as the returned quantity, else 0
    bool entidadeExterna = false;    // the entity joined by "CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE"
    bool horaEntrada = false;        // HORA_ENTRADA: the server's time as the query runs
    bool substituicao = false;       // BASE_ICMS_SUBSTITUICAO, IMPOSTO_ICMS_SUBSTITUICAO of the incoming note
    bool validadeSuframa = false;    // the customer's DATA_VALIDADE_SUFRAMA
    // TIPO_PESSOA_TRANSP: the kind of the carrier's entity (outer join, the carrier may have none).
    bool tipoPessoaTransportadora = false;
    QString marca{};                 // tag of the statement's first line
};
void PreparaCabecalhoEntidade(data::Query& q, const TChamada& chamada, const TCabecalhoEntidade& forma);

// The header of the forms that print the customer's own name, tax id and address, by the incoming
// note's number: the property's six address values bound as constant columns when the call carries
// them, else the customer's.
struct TCabecalhoCliente {
    QString marca{};        // tag of the statement's first line
    bool tipoNota = false;  // the return's TIPO_NOTA
};
void PreparaCabecalhoCliente(data::Query& q, const TChamada& chamada, const TCabecalhoCliente& forma = {});

// The volumes of the outgoing notes the return refers to, summed (empty when none says), read by a
// statement whose first line carries `marca`.
QString VolumesDasNotas(const data::Dataset& cabecalho, const QString& marca = QString());

// The returned items with the discount rows of the returned outgoing notes (all but "ES"), by product
// code then item: code and observation null on a discount row, VALOR_DESCONTO its value.
// `ordenado` false: without the order, to be wrapped by the caller.
// `colunas` adds columns at the end of the product part and of the other parts, and may replace the
// product's observation.
struct TColunasItens {
    QString produto, outras;  // each ", <expression> <name>" list
    QString observacaoProduto;
};
QString SqlItensDescontos(const QString& marca = QString(), bool ordenado = true,
                          const TColunasItens& colunas = {});

// The company of the first outgoing note the return refers to (0: none), read with `select` as the
// statement's first line (" SELECT codigo_empresa", tagged by some forms).
int EmpresaDaDevolucao(const QVariant& devolucao, const QString& select);

// Cells shared by the members' tables.
formulario::Campo Numero(int linha, int coluna, const char* origem, const char* mascara, int largura,
                         formulario::TAlinhamento alinhamento = formulario::TAlinhamento::AlinhaDireita);
// The rate through "0%" when it has a value, else through `mascaraNula`, fitted into `largura`.
formulario::Campo Aliquota(int coluna, const char* origem, const char* mascaraNula, int largura);
// The text joined into one line, characters `inicio`..`inicio + corte - 1`.
formulario::Campo TrechoUmaLinha(int linha, int coluna, const char* origem, int inicio, int corte);
// The column's text as the field gives it (dates day/month/year, the time after a blank), characters
// `inicio`.. (`corte` of them; 0: the rest).
formulario::Campo TextoDe(int linha, int coluna, const char* origem, int inicio = 1, int corte = 0);
// The tax id by the person's kind ("J" 2.3.3/4-2, else 3.3.3-2) from the stored characters; an empty one
// prints nothing, or only the separators when `separadores`.
formulario::Campo Documento(int linha, int coluna, bool separadores = false);

}  // namespace devolucao
