#pragma once
// What the certificate and guide layouts share: the sheets they print (cells at a row and column, each
// with its style, value, cut and condition), the formats their blocks print with, the workstation's
// date and the plants' S.I.F. numbers of the installation.

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

#include "platform/textprint/Estilos.h"

namespace textprint {
class TRDprint;
}
namespace data {
class Dataset;
}
namespace ui {
class CustomMemo;
}

namespace certificados {

// One cell of a sheet. No style prints with Imp (the job's default), else ImpF.
struct ItemFolha {
    int linha = 0;
    int coluna = 0;
    std::optional<textprint::TFonte> estilo;
    std::function<QString()> valor;
    std::function<bool()> quando{};  // empty: always
    int corte = 0;                 // only the first characters (0: all)
    // The row is an offset from the current row (a product row) instead of a page row.
    bool corrente = false;
    // Repeats data the block prints elsewhere: left out when one of its cells is taken by another item
    // printed by the same sheet.
    bool cede = false;
};

// An item as the compact sheets write them (the other members default).
ItemFolha Item(int linha, int coluna, std::optional<textprint::TFonte> estilo, std::function<QString()> valor,
               std::function<bool()> quando = {}, int corte = 0);
// A value fixed when the sheet is built, and a condition known then.
std::function<QString()> Fixo(const QString& texto);
std::function<bool()> Se(bool condicao);

// The sheet's items whose condition holds, in order, with `col` added to every column.
void ImprimeFolha(textprint::TRDprint& rd, const std::vector<ItemFolha>& folha, int col = 0, int linhaCorrente = 0);

// A memo as the layouts read it: its lines joined by CR LF, and their count (0 for an empty memo, blank
// lines counted, a trailing empty line not).
QString TextoMemo(const ui::CustomMemo& memo);
int LinhasMemo(const ui::CustomMemo& memo);

// The working values of one print, whichever screen the layout prints for.
struct ContextoImpressao {
    int R0 = 0;  // first product row of a page
    int r = 0;   // current row
    int L = 0;   // row of the last product printed
    double quantidade = 0;  // of the products of the current page
    double peso = 0;
    QString consignatario;  // of the first report row
    QString destino;
    QString embarcador;
    int comestivel = 0;  // what the product check gave (edible 1)
};

// What a compact closing block prints of the report's current row and of the typed data, read when the
// block prints: the consignee and destination already "DIVERSOS" when the screen says so, the origin,
// transport and seal time in their formats, the workstation's date in its parts.
struct DadosBloco {
    QString notas, serie, graus, embarque, remetente, embarcador, marca, cidade;
    QString consignatario, destino, origem, transporte, hora, lacre, vias;
    QString dia, mes, ano;  // "DD", MesPorExtenso, "YY"
};

// The fill family: products row by row, a page of N product rows ending with the closing block and the
// continuation mark on the last product row; then the observation ("OBS: " and the memo in one line) in
// rows of `largura` completed with "*", and the free product rows of the last page filled with "*".
struct FolhaPreenchimento {
    int R0 = 0;
    int N = 0;
    std::vector<ItemFolha> produto;  // rows relative to the current row
    int colunaContinua = 0;
    int colunaObservacao = 0;
    int largura = 150;
    // The guide ends a full page before its observation when the memo has lines.
    bool quebraAntesObservacao = false;
    // Compact layouts. The product check before anything prints, with its statement's tag (empty: an
    // untagged statement); the flag it gives may choose the member's variant.
    std::optional<QString> consultaProdutos;
    std::function<void(FolhaPreenchimento&, int comestivel)> variante;
    // The mark of the break before the observation (0: colunaContinua).
    int colunaContinuaAposProdutos = 0;
    // A page the observation fills ends with the mark on the row where the closing block left the
    // current row, at this column (0: no mark).
    int colunaContinuaObservacao = 0;
    // Only the first characters of the first consignee are kept (0: all).
    int corteConsignatario = 0;
};
struct FormaDuasFormas;
struct TelaImpressao {
    textprint::TRDprint& rd;
    data::Dataset& relatorio;
    const ui::CustomMemo& memo;
    int col = 0;
    // The closing block of the page.
    std::function<void()> bloco;
    // After each product, and after a page break (totals 0): the screen takes the working values.
    std::function<void(const ContextoImpressao&)> guarda;
    // After each product, once the screen took the values.
    std::function<void()> aposProduto;
    // A closing block of the layout's own, on the working values (it may advance the current row);
    // when set it prints instead of `bloco`.
    std::function<void(ContextoImpressao&)> blocoContexto{};
    // The note's product check with the tag of its statement: the edible flag, or the message and the
    // silent abort.
    std::function<int(const QString&)> consultaComestivel{};
    // The first consignee and destination alone, for the layouts that leave the screen's totals alone.
    std::function<void(const ContextoImpressao&)> guardaReferencias{};
    // Order-based prints (two-layout family). The observation of the report's current row (empty: the
    // memo's trimmed text), read before the first product and again after the last; before each product
    // row; the closing block of the chosen form at its place (instead of the typed-data block).
    std::function<QString()> textoObservacao{};
    std::function<void()> antesProduto{};
    std::function<void(const FormaDuasFormas&, int lugar, const ContextoImpressao&)> blocoForma{};
};
// Where a two-layout closing block prints: a page full of products, a page the observation filled,
// the end.
enum LugarBloco { BlocoQuebra = 0, BlocoContinuacao = 1, BlocoFim = 2 };
void ImprimePreenchimento(TelaImpressao& tela, const FolhaPreenchimento& folha);

// A compact member's page: F and N, the product line (DESCRICAO; PESO ",0.000" to 15; QUANTIDADE ",0.00"
// to 10; NATUREZA_VOLUME; comp17) at its four columns, the observation column and width, the mark
// column of a break among the products.
struct ColunasProduto {
    int descricao, peso, quantidade, natureza;
};
FolhaPreenchimento FolhaCompacta(data::Dataset& relatorio, int F, int N, ColunasProduto colunas, int colunaObservacao,
                                 int largura, int colunaContinua);

// The trailing three-line family: products row by row as above; then, when the memo has lines or the
// page has room, a line of asterisks (not at the top of a page); then up to three observation lines
// of W characters cut from the trimmed memo, its line breaks as blanks.
struct FolhaTresLinhas {
    int R0 = 0;
    int N = 0;
    std::vector<ItemFolha> produto;
    int colunaContinua = 0;            // at an item page end
    int colunaContinuaAsteriscos = 0;  // at a page end before the asterisk line
    int colunaContinuaPrimeira = 0;    // before the first observation line
    int colunaContinuaSeguintes = 0;   // before the second or third
    int colunaAsteriscos = 0;
    int asteriscos = 70;
    int colunaObservacao = 0;
    int largura = 126;
    // Styles of the asterisk and observation lines (none: the job's default font, through Imp).
    std::optional<textprint::TFonte> estiloAsteriscos = textprint::normal;
    std::optional<textprint::TFonte> estiloObservacao = textprint::comp17;
    // The mark in the default font on the row below the last product, instead of comp17 on it.
    bool continuaAbaixo = false;
    // The screen's totals are written after each product; else only the first consignee and destination,
    // and the block prints the page totals of the working values.
    bool gravaTotais = true;
};
void ImprimeTresLinhas(TelaImpressao& tela, const FolhaTresLinhas& folha,
                       const std::function<QString(const QString&)>& removeChar);

// The page-foot family: products row by row; on every page that reaches N - k products (k the lines
// of the observation buffer: 126 "*", "Obs:" and the trimmed memo, in lines of 126 completed with "X")
// the observation takes its last k rows; the last page gets the observation below its products (or,
// with an empty memo, a line of asterisks) and "X" lines down to its last product row.
struct FolhaRodape {
    int R0 = 0;
    int N = 0;
    std::vector<ItemFolha> produto;
    int colunaObservacao = 0;
    // "CONTINUA..." on row R0 + N at this column at a page break (0: none).
    int colunaContinua = 0;
};
void ImprimeRodape(TelaImpressao& tela, const FolhaRodape& folha,
                   const std::function<QString(const QString&)>& removeChar);

// The two-layout family: the product check's edible flag chooses one of two forms, each with its own
// first product row F and product rows a page R. The observation takes k rows of `largura` characters
// (k from its trimmed length, at most 8) below the first page's R - k products and again on the last
// page below fill rows down to L = F + R - 1 - k; what does not fit goes on after continuation breaks.
// Every page ends with the full closing block.

// What the clerk typed on the screen, as the closing blocks read it.
struct DigitadosBloco {
    QString serie, grau1, grau2, sif, meio, placa, lacre;
    QTime hora;
    double vias = 0;
};

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// The closing block's places; every item comp17 but the date line, in `estiloData`.
struct BlocoDuasFormas {
    Posicao notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, sif, embarcador,
        transporte, destino, hora, lacre, vias, local, dia, mes, ano;
    textprint::TFonte estiloData = textprint::comp17;
    QString marcaFixa{};         // the brand; empty: MARCA of the current row
    bool serieTresParaUm = false;  // "3" for a series of exactly "1"
    int colunaSerieTres = 0;       // where that "3" stands (0: the series' column)
    bool sifDigitado = true;       // "SIF - " and EdtSif when typed; else always the row's SIF
    bool anoDoisDigitos = false;
    QString horaZero{};  // printed at the seal time's place when it is 00:00 (empty: nothing)
};

// One of the two forms of a member.
struct FormaDuasFormas {
    int F = 0;
    int R = 0;
    ColunasProduto produto{};
    int colunaCodigo = 0;  // CODIGO_PRODUTO_SIF before the description (0: none)
    int colunaObservacao = 8;
    int largura = 120;  // of an observation line and a fill row
    int colunaPreenchimento = 8;
    // The block at the end; at a page break among the products and at a continuation break the variants
    // when the form has them.
    BlocoDuasFormas bloco;
    std::optional<BlocoDuasFormas> blocoQuebra, blocoContinuacao;
    // The last page takes the observation right below its products (lines only before L, a continuation
    // break otherwise), then a single fill row at this column; 0: fill rows down to L, then the lines.
    int colunaPreenchimentoUnico = 0;
};

struct DuasFormas {
    QString tag;  // of the product check's statement (empty: untagged)
    FormaDuasFormas comestivel, naoComestivel;
    // A text longer than the form's eight lines reserves no rows: its lines follow the products
    // directly, after a single fill row on a page they continue on.
    bool semReservaLonga = false;
    // The full-page forms: a text of the last row when the first one reserved no rows takes the bottom
    // rows of the last page (or of one more page) as if it had reserved them; else it is left out.
    bool reservaTextoFinal = false;
};

// The observation lines k of a text of n characters in lines of `largura` (at most 8; 0 for none).
int LinhasObservacao(int n, int largura = 120);
void ImprimeDuasFormas(TelaImpressao& tela, const DuasFormas& membro, const DigitadosBloco& digitados,
                       const std::function<QString(const QString&)>& removeChar);

// Formats.
// ",0.000" right-aligned to the width.
QString FormataPeso(double peso, int largura = 15);
// ",0.00" (or ",0.000") right-aligned to the width.
QString FormataQuantidade(double quantidade, int largura = 10, int decimais = 2);
// The value, one blank, the unit word.
QString FormataGraus(const QString& grau1, const QString& grau2);
// "00".
QString FormataVias(double vias);
// The long time format; empty for 00:00 when `soNaoZero`.
QString FormataHoraLacre(const QTime& hora, bool soNaoZero = false);
// The city right-aligned to the width, then "," (virgulaDentro: the city and "," right-aligned together).
QString FormataLocal(const QString& cidade, int largura = 24, bool virgulaDentro = false);
// The origin of the compact blocks: with the company's data MARCA " - S.I.F " SIF, else the report's
// establishment "- S.I.F " and the typed S.I.F.
QString FormataOrigem(bool dadosEmpresa, const QString& estabelecimento, const QString& sifDigitado,
                      const QString& marca, const QString& sif);
// The transport of the compact blocks from the typed means and plate (see the .cpp).
QString FormataTransporte(bool dadosEmpresa, const QString& meio, const QString& placa);
// MARCA when not blank, else "SIF " and the plant's number of the installation setting.
QString FormataMarcaSif(const QString& marca, const char* chave);
QString FormataDia(const QDate& data);
QString FormataAno(const QDate& data, bool doisDigitos = false);

// The workstation's date (RelogioLocal when set).
QDate Hoje();

// "S.I.F. " and the plant's number of the installation setting (key of section [Certificados], or the
// environment variable CORVANA_CERTIFICADOS_<KEY>); without a number the text alone.
QString TextoSifPlanta(const char* chave);
// The plant's number alone.
QString NumeroSifPlanta(const char* chave);

}  // namespace certificados
