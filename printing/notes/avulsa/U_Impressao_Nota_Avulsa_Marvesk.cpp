/*
 * Prints a stand-alone note in one of three forms that share a single routine and differ by a
 * table of rows, columns and switches. An entry function picks the table and hands the common note
 * run a layout and a callback for each note. The callback turns the items into body blocks, plans
 * the sheets, and then prints header, body, group texts, totals, tax lines and NCM entries. Items,
 * taxes and due dates come from queries keyed by the note's sequence number; header and totals
 * come from the note's current row. Totals belong on the last sheet, so they follow the body.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Marvesk.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/formulario/U_FormularioNota.h"

using textprint::comp12;
using textprint::expandido;

namespace marvesk {
namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

struct Posicao {
    int linha = 0, coluna = 0;  // coluna 0: not printed
};

// What one form differs by.
struct Forma {
    QString nome;
    // True in the Marvesk table alone; Imprime copies it to the layout.
    bool setup = false;
    QString marca;  // the tag of the note, item, group, tax-line and NCM statements
    // Header.
    Posicao xx, numero{4, 144}, natureza, codigoNatureza, nome_, documento, emissao, endereco, bairro, cep, saida, cidade,
        fone, uf, inscricao;
    // The CP table alone sets it: its district stands at column 79 on the first sheet and at 90 on
    // the later ones.
    int colunaBairroSeguintes = 0;  // the district on a sheet after a page change (0: as on the first)
    // Body: capacity of the first and of a later sheet, first line of each, last body line.
    int capacidade = 12, primeiraLinha = 20, linhaSeguintes = 22, ultimaLinha = 32;
    bool todosComValor = false;  // every item prints its values (else products of a quantity, up to 200 characters)
    int colunaCodigo = 2, colunaDescricao = 12;
    // A column of 0 drops the value, but Itens tests only colunaPeso, colunaIpi and colunaValorIpi
    // for that; the others are used as they are and need a real column.
    int colunaPeso = 58, colunaClassificacao = 70, colunaCst = 75, colunaUnidade = 81, colunaQuantidade = 87,
        colunaUnitario = 100, colunaTotal = 120, colunaIcms = 136, colunaIpi = 142, colunaValorIpi = 150;
    QString mascaraAliquota = QStringLiteral("#0.0");
    // Group texts: first row (0: below the items, see Empresa6), and the body observation's rows and column.
    int linhaGrupo = 32, linhaCorpo = 35, colunaCorpo = 2;
    // Totals from `linhaTotais` (and two below); the carrier rows 5, 7 and 9 below it.
    int linhaTotais = 39;
    // Shared by Totais and Asteriscos, so that the asterisks of a continued sheet fall in the same
    // boxes as the values on the last one.
    int colunaTransportadora = 2, colunaTipoFrete = 98, colunaPlaca = 102, colunaEnderecoTransp = 2, colunaCidadeTransp = 82,
        colunaUfTransp = 120, colunaEspecie = 20, colunaPesoBruto = 116, colunaPesoLiquido = 142;
    // Tax lines: heading row and column; the additional data's rows follow them.
    int linhaImpostos = 50, colunaImpostos = 2, linhaAposImpostos = 53;
    int colunaAdicionais = 2;
    int linhaNcm = 57, colunaNcm = 2;
    Posicao numeroCanhoto{62, 142}, cliente{61, 30}, valorTotal{61, 95};
    bool vencimentos = false;  // the due-date line at (56, 5)
};

// The tables are function-local statics, built on the first call and alive until the program ends,
// so the class and the print callback may keep references to them. Marvesk has to be built first
// because the other two start as copies of it: a value changed there, or in the defaults of Forma,
// reaches them too unless they set it again.
const Forma& Tabela(TForma t) {
    static const Forma marvesk = [] {
        Forma f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaMarvesk");
        f.setup = true;
        f.marca = QStringLiteral("/*PRG#6201*/");
        f.xx = {4, 106};
        f.natureza = {9, 2};
        f.codigoNatureza = {9, 49};
        f.nome_ = {12, 2};
        f.documento = {12, 104};
        f.emissao = {12, 148};
        f.endereco = {14, 4};
        f.bairro = {14, 90};
        f.cep = {14, 124};
        f.saida = {14, 148};
        f.cidade = {16, 4};
        f.fone = {16, 66};
        f.uf = {16, 95};
        f.inscricao = {16, 106};
        return f;
    }();
    static const Forma empresa6 = [] {
        Forma f = marvesk;
        f.nome = QStringLiteral("ImprimeNotaAvulsaMarveskEmpresa6");
        f.setup = false;
        f.marca.clear();
        f.xx = {4, 108};
        f.natureza = {9, 5};
        f.codigoNatureza = {9, 50};
        f.nome_ = {12, 5};
        f.documento = {12, 105};
        f.endereco = {14, 5};
        f.cidade = {16, 5};
        f.uf = {16, 96};
        // Thirteen rows from 20 fill 20 to 32 on the first sheet; a later one has twelve from 21,
        // which also end on 32, with the amount brought over on row 20.
        f.capacidade = 13;
        f.linhaSeguintes = 21;
        f.todosComValor = true;
        f.colunaCodigo = 6;
        f.colunaDescricao = 22;
        f.colunaPeso = 0;
        f.colunaClassificacao = 63;
        f.colunaCst = 67;
        f.colunaUnidade = 75;
        f.colunaQuantidade = 82;
        f.colunaUnitario = 97;
        f.colunaTotal = 112;
        f.colunaIcms = 135;
        f.mascaraAliquota = QStringLiteral("#0");
        // Row 0 makes Nota choose the place of the group texts from where the items end.
        f.linhaGrupo = 0;
        f.colunaCorpo = 4;
        f.colunaTransportadora = 4;
        f.colunaTipoFrete = 100;
        f.colunaPlaca = 104;
        f.colunaEnderecoTransp = 4;
        f.colunaCidadeTransp = 84;
        f.colunaUfTransp = 122;
        f.colunaEspecie = 22;
        f.colunaPesoBruto = 118;
        f.colunaPesoLiquido = 144;
        f.linhaImpostos = 51;
        f.colunaImpostos = 3;
        f.linhaAposImpostos = 54;
        f.colunaAdicionais = 3;
        f.colunaNcm = 3;
        f.cliente = {62, 31};
        f.valorTotal = {62, 96};
        f.vencimentos = true;
        return f;
    }();
    static const Forma cp = [] {
        Forma f = marvesk;
        f.nome = QStringLiteral("ImprimeNotaAvulsaMarveskCP");
        f.setup = false;
        f.marca.clear();
        f.xx = {8, 102};
        f.natureza = {14, 2};
        f.codigoNatureza = {14, 49};
        f.nome_ = {17, 2};
        f.documento = {17, 104};
        f.emissao = {17, 148};
        f.endereco = {19, 4};
        f.bairro = {19, 79};
        f.colunaBairroSeguintes = 90;
        f.cep = {19, 124};
        f.saida = {19, 148};
        f.cidade = {21, 4};
        f.fone = {21, 66};
        f.uf = {21, 95};
        f.inscricao = {21, 106};
        // Ten rows from 24 end on 33; a later sheet has nine from 26, ending on 34, with the
        // amount brought over on row 25.
        f.capacidade = 10;
        f.primeiraLinha = 24;
        f.linhaSeguintes = 26;
        f.ultimaLinha = 34;
        f.todosComValor = true;
        f.colunaPeso = 72;
        f.colunaClassificacao = 83;
        f.colunaCst = 88;
        f.colunaUnidade = 94;
        f.colunaQuantidade = 99;
        f.colunaUnitario = 119;
        f.colunaTotal = 145;
        f.colunaIcms = 156;
        f.colunaIpi = 0;
        // Has to stay 0 as long as the item statement selects no IPI_VALOR for this form; giving
        // it a column means adding the field to that statement first.
        f.colunaValorIpi = 0;
        f.linhaGrupo = 35;
        f.linhaCorpo = 38;
        f.linhaTotais = 42;
        f.linhaImpostos = 53;
        f.linhaAposImpostos = 59;
        f.linhaNcm = 60;
        f.numeroCanhoto = {63, 144};
        f.cliente = {64, 30};
        f.valorTotal = {64, 95};
        return f;
    }();
    switch (t) {
        case TForma::Empresa6: return empresa6;
        case TForma::CP: return cp;
        default: return marvesk;
    }
}

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
QString Valor(const data::Dataset& d, const char* nome, const QString& mascara = kValor) {
    return rtl::FormatFloat(mascara, Numero(d, nome));
}
// The tag is an SQL comment right after SELECT, so it changes nothing in the result. With an empty
// tag the text goes straight on with `resto`, which therefore must not bring a SELECT of its own.
QString Marcado(const QString& marca, const QString& resto) {
    return QStringLiteral("SELECT ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) + resto;
}

// One object prints one note and is built anew for the next, so numero_ never carries over. Its
// other members are references to the note, its dataset, the form and the table, which must all
// outlive it.
class Impressao {
  public:
    Impressao(avulsa::TNotaAvulsa& a, const Forma& f) : a_(a), n_(a.nota), p_(a.p), f_(f) {}
    void Nota();

  private:
    // The gate for optional places: a column of 0 or an empty text prints nothing, so a table can
    // switch a field off without a test at the call. Calls made directly to p_.Imp do not get this
    // check.
    void Imp(const Posicao& pos, const QString& texto, textprint::TFonte estilo = {}) {
        if (pos.coluna > 0 && !texto.isEmpty()) p_.Imp(pos.linha, pos.coluna, texto, estilo);
    }
    void Texto(const Posicao& pos, const char* campo, textprint::TFonte estilo = {}) { Imp(pos, Coluna(n_, campo), estilo); }
    void Cabecalho(bool seguinte);
    void Asteriscos();
    std::vector<formulario::LinhaContinua> Itens(double chave);
    int ObservacoesGrupo(double chave, int inicio, int ultima);
    void Totais();
    int Impostos(double chave);
    void Adicionais(int linha);
    void Vencimentos(double chave);
    void Ncm(double chave);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    const Forma& f_;
    // Set at the start of Nota, before the first header, because the header and the stub of each
    // sheet print it.
    QString numero_;
};

// Runs once for each sheet and reads the note's current row, so a later sheet repeats the whole
// header; `seguinte` changes nothing but the district's column.
void Impressao::Cabecalho(bool seguinte) {
    Imp(f_.xx, QStringLiteral("XX"), comp12);
    Imp(f_.numero, numero_, comp12);
    // Cut to 40 so that it ends before the operation code: on the Marvesk form it fills columns 2
    // to 41 and the code starts at 49.
    Imp(f_.natureza, Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    Imp(f_.codigoNatureza, avulsa::Cfop(Coluna(n_, "CODIGO_NATUREZA_OPERACAO")));
    Texto(f_.nome_, "NOME_CLIENTE");
    const bool estrangeiro = Coluna(n_, "TIPO_PESSOA") == QLatin1String("E");
    Imp(f_.documento, avulsa::DocumentoCliente(n_));
    Texto(f_.emissao, "DATA_EMISSAO");
    Texto(f_.endereco, "ENDERECO_CLIENTE");
    Posicao bairro = f_.bairro;
    if (seguinte && f_.colunaBairroSeguintes > 0) bairro.coluna = f_.colunaBairroSeguintes;
    Texto(bairro, "BAIRRO_CLIENTE");
    Texto(f_.cep, "CEP_CLIENTE");
    Texto(f_.saida, "DATA_SAIDA");
    Texto(f_.cidade, "CIDADE_CLIENTE");
    Texto(f_.fone, "FONE_CLIENTE");
    Texto(f_.uf, "UF_CLIENTE");
    // Person type "E" gets the fixed word even when a registration is stored.
    Imp(f_.inscricao, estrangeiro ? QStringLiteral("ISENTO") : Coluna(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
}

// Fills the totals and carrier boxes of a sheet that is followed by another, so the amounts appear
// on the last sheet alone. Rows and literal columns repeat those of Totais (39, 41, 44, 46 and 48
// when linhaTotais is 39); a box moved in one method has to be moved in the other.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    const int t = f_.linhaTotais;
    for (int linha : {t, t + 2})
        for (int coluna : {12, 44, 80, 110, 138}) a(linha, coluna, 6);
    a(t + 5, f_.colunaTransportadora, 16);
    a(t + 5, f_.colunaTipoFrete, 2);
    a(t + 5, f_.colunaPlaca, 8);
    a(t + 5, 128, 8);
    a(t + 7, f_.colunaEnderecoTransp, 16);
    a(t + 7, f_.colunaCidadeTransp, 16);
    a(t + 7, f_.colunaUfTransp, 3);
    a(t + 7, 128, 9);
    a(t + 9, 12, 3);
    a(t + 9, f_.colunaEspecie, 5);
    a(t + 9, f_.colunaPesoBruto, 7);
    a(t + 9, f_.colunaPesoLiquido, 7);
}

// One body row per item, its description in pieces on rows of their own: a value line in pieces of 40
// (at most five), another item in pieces of 140 (at most ten) without values.
std::vector<formulario::LinhaContinua> Impressao::Itens(double chave) {
    using formulario::TFormularioNota;
    const bool e6 = f_.vencimentos;  // the company-6 form's IPI columns
    data::Query i(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    // Quantity and unit price come as 0 when the unit code is '0', which on the Marvesk form turns
    // the item into a text row below. The (+) joins keep an item whose product or classification
    // is not found, with those columns null. The column list varies with the form, so a column
    // read further down must be selected for that form as well.
    i.SQL().SetText(Marcado(
        f_.marca,
        QStringLiteral("NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
                       "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
                       "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
                       "       NS.INSS, NS.IRRF, NS.IPI, ") +
            (e6 ? QStringLiteral("NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI, ")
                : f_.todosComValor ? QString() : QStringLiteral("NS.IPI_VALOR, NS.TIPO, ")) +
            QStringLiteral("NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                           "       CF.Codigo_Classificacao, P.Classificacao_Fiscal\n"
                           "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS, VELDA_VEN.PRODUTO P, VELDA_FIS.CLASSIFICACAO_FISCAL CF\n"
                           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
                           "   AND P.Codigo_Produto (+) = NS.Codigo_Produto\n"
                           "   AND CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal\n"
                           " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO")));
    i.ParamByName(QStringLiteral("seq_nota"))->SetAsFloat(chave);
    i.Open();
    std::vector<formulario::LinhaContinua> corpo;
    for (; !i.Eof(); i.Next()) {
        // Cleaned and joined into one line before it is measured, so that the limit of 200 and the
        // cuts below count the characters that are printed.
        const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(i, "DESCRICAO")));
        const bool valor = f_.todosComValor || (Numero(i, "QUANTIDADE") != 0 && Coluna(i, "TIPO") == QLatin1String("P") &&
                                                descricao.size() <= 200);
        const int largura = valor ? 40 : 140;
        const int maximo = valor ? 5 : 10;
        // The first piece is added even when the description is empty, so an item takes at least
        // one row. Text past the last piece is not printed: beyond 200 characters on a line with
        // values, beyond 1400 on a text row.
        QStringList pedacos{descricao.left(largura)};
        for (int k = 1; k < maximo && descricao.size() > k * largura; ++k) pedacos << descricao.mid(k * largura, largura);
        std::vector<std::pair<int, QString>> c = {{f_.colunaCodigo, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7)}};
        if (valor) {
            const auto pad = [](const QString& s, int n) { return AlinhaDireita(s, n); };
            if (f_.colunaPeso > 0) c.push_back({f_.colunaPeso, pad(Valor(i, "PESO", QStringLiteral("#####.00")), 6)});
            c.push_back({f_.colunaClassificacao, Coluna(i, "Codigo_Classificacao").left(4)});
            c.push_back({f_.colunaCst, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")});
            c.push_back({f_.colunaUnidade, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3)});
            c.push_back({f_.colunaQuantidade, pad(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7)});
            c.push_back({f_.colunaUnitario, pad(Valor(i, "VALOR_UNITARIO", QStringLiteral("###,###,##0.0000")), 10)});
            c.push_back({f_.colunaTotal, pad(Valor(i, "VALOR_TOTAL"), 10)});
            c.push_back({f_.colunaIcms, Valor(i, "ICMS", f_.mascaraAliquota)});
            // Both names stand for NS.IPI; the alias exists in the company-6 statement alone, as
            // does VALOR_IPI, which takes the place of IPI_VALOR below.
            if (f_.colunaIpi > 0) c.push_back({f_.colunaIpi, Valor(i, e6 ? "ALIQUOTA_IPI" : "IPI", f_.mascaraAliquota)});
            if (f_.colunaValorIpi > 0)
                c.push_back({f_.colunaValorIpi, e6 ? Valor(i, "VALOR_IPI") : pad(Valor(i, "IPI_VALOR"), 8)});
        }
        const int linhas = int(pedacos.size());
        const int coluna = f_.colunaDescricao;
        // The block is drawn later, when the query is gone, so cells and pieces are captured by
        // copy. Both row counts are the number of pieces, and an item without values passes 0 as
        // its amount whatever its VALOR_TOTAL. The cells go on the block's first row, the pieces
        // on that row and the ones under it.
        corpo.push_back({linhas, linhas, valor ? Numero(i, "VALOR_TOTAL") : 0, [c, pedacos, coluna](TFormularioNota& p, int linha) {
                             for (const auto& [col, s] : c)
                                 if (!s.trimmed().isEmpty()) p.Imp(linha, col, s);
                             for (int k = 0; k < pedacos.size(); ++k)
                                 if (!pedacos[k].isEmpty()) p.Imp(linha + k, coluna, pedacos[k]);
                         }});
    }
    return corpo;
}

// The ICMS-group texts from `inicio` in pieces of 139, 159 and 152 at column 6, down to `ultima`.
int Impressao::ObservacoesGrupo(double chave, int inicio, int ultima) {
    // The company-6 form takes a regime text only for a customer of that regime.
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a_.owner, chave, f_.marca, f_.vencimentos);
    // The next free row, which is also the result. If `inicio` is already past `ultima`, nothing
    // is printed.
    int linha = inicio;
    for (; !grupo->Eof(); grupo->Next()) {
        const QString texto = TextoEmUmaLinha(Coluna(*grupo, "OBSERVACAO"));
        // The three pieces hold 450 characters, and what a longer text has beyond them is not
        // printed. A text of 300 gives 139, 159 and 2 on three rows; one of 100 takes a single
        // row, as empty pieces use none.
        for (const QString& pedaco : {texto.mid(0, 139), texto.mid(139, 159), texto.mid(298, 152)}) {
            if (pedaco.isEmpty()) continue;
            // Tested for each piece and not for each text, so a text can stop midway: with rows 32
            // to 34 free, three pieces are printed and the rest is left out.
            if (linha > ultima) return linha;
            p_.Imp(linha++, 6, pedaco);
        }
    }
    return linha;
}

// Rows count from linhaTotais: with 39, the totals stand on 39 and 41 and the carrier on 44, 46
// and 48. Three boxes take a fixed "0,00" and read no column of the note.
void Impressao::Totais() {
    const int t = f_.linhaTotais;
    const auto valor = [this](int linha, int coluna, const char* campo) { p_.Imp(linha, coluna, Valor(n_, campo)); };
    valor(t, 12, "BASE_ICMS");
    valor(t, 44, "IMPOSTO_ICMS");
    p_.Imp(t, 80, QStringLiteral("0,00"));
    p_.Imp(t, 110, QStringLiteral("0,00"));
    valor(t, 138, "TOTAL_PRODUTOS");
    valor(t + 2, 12, "FRETE");
    p_.Imp(t + 2, 44, QStringLiteral("0,00"));
    valor(t + 2, 80, "DESPESAS_ACESSORIAS");
    valor(t + 2, 110, "VALOR_TOTAL_IPI");
    valor(t + 2, 138, "VALOR_TOTAL");
    Texto({t + 5, f_.colunaTransportadora}, "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto({t + 5, f_.colunaTipoFrete}, "TIPO_FRETE");
    Texto({t + 5, f_.colunaPlaca}, "PLACA_VEICULO", comp12);
    Texto({t + 5, 128}, "CGC_TRANSPORTADORA");
    // The address needs a carrier key on the note; the other carrier texts have no such test and
    // are left out only when empty.
    if (!n_.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->IsNull())
        Texto({t + 7, f_.colunaEnderecoTransp}, "ENDERECO_TRANSPORTADORA");
    Texto({t + 7, f_.colunaCidadeTransp}, "CIDADE_TRANSPORTADORA");
    Texto({t + 7, f_.colunaUfTransp}, "UF_TRANSPORTADORA");
    Texto({t + 7, 128}, "INSCRICAO_ESTADUAL_TRANSP");
    Texto({t + 9, 12}, "QUANTIDADE_VOLUMES");
    Texto({t + 9, f_.colunaEspecie}, "ESPECIE_VOLUMES");
    p_.Imp(t + 9, f_.colunaPesoBruto, Valor(n_, "PESO_BRUTO", QStringLiteral("###.000")));
    p_.Imp(t + 9, f_.colunaPesoLiquido, Valor(n_, "PESO_LIQUIDO", QStringLiteral("###.000")));
}

// The tax lines under their heading; the row the additional data start on.
int Impressao::Impostos(double chave) {
    auto t = avulsa::AbreTributacao(a_.owner, chave, f_.marca);
    // Without tax lines there is no heading either, and the additional data start on the heading's
    // own row.
    if (t->Eof()) return f_.linhaImpostos;
    p_.Imp(f_.linhaImpostos, f_.colunaImpostos, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    // The row advances before each line is printed, so `linha` ends on the last tax line. With the
    // heading on 50, one line ends on 51 and the result is 53; three lines end on 53 and the
    // result is 54.
    int linha = f_.linhaImpostos;
    for (; !t->Eof(); t->Next()) {
        ++linha;
        // These columns are the same in all three forms; only the heading moves with
        // colunaImpostos. The padded widths leave a gap before the next cell: 7 from column 2 end
        // on 8, 12 from 11 on 22, 22 from 24 on 45.
        p_.Imp(linha, 2, AlinhaDireita(Coluna(*t, "CODIGO_NATUREZA_OPERACAO"), 7));
        p_.Imp(linha, 11, AlinhaDireita(Valor(*t, "BASE_CALCULO", QStringLiteral("#,###,##0.00")), 12));
        p_.Imp(linha, 24, AlinhaEsquerda(Coluna(*t, "OBSERVACAO"), 22));
        p_.Imp(linha, 49, AlinhaDireita(Valor(*t, "IMPOSTO_DEBITADO", QStringLiteral("#,###,##0.00")), 12));
        p_.Imp(linha, 66, Valor(*t, "ALIQUOTA", QStringLiteral("##0.00")));
    }
    // A further tax line pushes the additional data down instead of sharing its row.
    return std::max(f_.linhaAposImpostos, linha + 1);
}

// Pieces of 70 from `linha`: the first four whenever the text reaches them, the next three only while the
// row before them is above 57. A piece whose row is one of the two NCM rows goes on beside the NCM list,
// right after the pieces' own width, so it neither covers the list nor is lost.
void Impressao::Adicionais(int linha) {
    if (n_.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) return;
    const QString texto = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS"));
    // On the Marvesk form without tax lines, seven pieces take rows 50 to 56, 490 characters in
    // all. Starting on 53, four pieces take 53 to 56, the fifth goes on 57 at column 72 beside the
    // NCM list, and the sixth stops at row 58.
    for (int k = 0; k < 7 && texto.size() > k * 70; ++k, ++linha) {
        if (k >= 4 && linha > 57) return;
        const bool linhaNcm = linha == f_.linhaNcm || linha == f_.linhaNcm + 1;
        p_.Imp(linha, linhaNcm ? f_.colunaAdicionais + 70 : f_.colunaAdicionais, texto.mid(k * 70, 70));
    }
}

// "Data Vencimento: " with the due date of the note's titles, or " / " and each of them in date order.
void Impressao::Vencimentos(double chave) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Vencimento"));
    // Grouping leaves one row for each date, so two titles due on the same day count as one and
    // print in the single-date style.
    q.SQL().SetText(QStringLiteral(
        "SELECT tr.Data_Vencimento\n"
        "  FROM VELDA_MAT.NOTA_SAIDA ns, VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rtr, VELDA_FIN.TITULO_RECEBER tr\n"
        " WHERE ns.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "   AND rtr.SEQUENCIAL_NOTA_SAIDA = ns.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND tr.SEQUENCIAL_TITULO_RECEBER = rtr.SEQUENCIAL_TITULO_RECEBER\n"
        " GROUP BY tr.Data_Vencimento\n"
        " ORDER BY tr.Data_Vencimento"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(Numero(n_, "CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    q.Open();
    QStringList datas;
    for (; !q.Eof(); q.Next()) datas << Coluna(q, "Data_Vencimento");
    QString linha = QStringLiteral("Data Vencimento: ");
    // With two or more dates each one brings its own " / ", the first included; with none, the
    // label is printed alone.
    if (datas.size() == 1)
        linha += datas[0];
    else
        for (const QString& d : datas) linha += QStringLiteral(" / ") + d;
    // The label has 17 characters. If a date takes ten, each adds 13 with its separator: three
    // dates end at 56 and a fourth is cut at 60.
    p_.Imp(56, 5, linha.left(60));
}

void Impressao::Ncm(double chave) {
    auto ncm = avulsa::AbreNcm(a_.owner, chave, f_.marca);
    const int colunas[] = {f_.colunaNcm, 18, 34, 50};
    // `k` counts entries printed, not rows read, so a skipped row leaves no gap in the list. The
    // sixth entry (k = 5) goes on the second row at column 18, and reading stops after the eighth.
    for (int k = 0; k < 8 && !ncm->Eof(); ncm->Next()) {
        // Items without a classified product make no entry.
        const QString codigo = Coluna(*ncm, "Codigo_Classificacao"), ncmItem = Coluna(*ncm, "Classificacao_Fiscal");
        if (codigo.isEmpty() && ncmItem.isEmpty()) continue;
        p_.Imp(f_.linhaNcm + k / 4, colunas[k % 4], codigo + QLatin1Char('-') + ncmItem);
        ++k;
    }
}

// The order of the steps matters: the first header precedes the body run, which opens the later
// sheets through `abre`, and whatever follows the run is printed once, on the last sheet.
void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    // Padded to six digits: 1234 prints as 001234.
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), a_.numero);

    // Every sheet is planned before anything of the note is placed.
    const std::vector<formulario::LinhaContinua> corpo = Itens(chave);
    formulario::RegraContinua regra;
    regra.capacidadePrimeira = f_.capacidade;
    // A later sheet gives up one body row and starts lower, which frees the row above its first
    // item for the amount brought over. On the Marvesk form that is 12 rows from 20, then 11 from
    // 22 with "DE TRANSPORTE" on 21.
    regra.capacidadeSeguintes = f_.capacidade - 1;
    regra.linhaPrimeira = f_.primeiraLinha;
    regra.linhaSeguintes = f_.linhaSeguintes;
    regra.ultimaLinha = f_.ultimaLinha;
    regra.transporteSoComValor = true;
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, regra);

    Cabecalho(false);
    formulario::FolhasContinuas folhas;
    // Closes a sheet that has a successor. The carried amount goes right under the last row used,
    // on 32 when the items end on 31; the stub gets the number here because the final print of it
    // reaches the last sheet only.
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        Asteriscos();
        Imp(f_.numeroCanhoto, numero_, expandido);
    };
    // `regra` is captured by reference and lives until Nota ends, beyond the run that uses it. A
    // carried amount of 0 prints no line.
    folhas.abre = [this, &regra](int, int, double transportado) {
        Cabecalho(true);
        if (transportado > 0)
            p_.Imp(regra.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);
    // back() needs a plan with at least one sheet, also for a note without items.
    const int ultimaDoCorpo = plano.ultimaDasLinhas.back();

    // The group texts flow from their row (or below the items) and end above the body observation when
    // there is one, else above the totals.
    const QString observacao = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO"));
    const int acimaDosTotais = f_.linhaTotais - 1;
    // On the Marvesk form the group texts may go down to row 34 when an observation stands on 35,
    // and to 38 when there is none.
    const int acimaDoCorpo = observacao.isEmpty() ? acimaDosTotais : f_.linhaCorpo - 1;
    if (f_.linhaGrupo > 0) {
        // The larger row keeps the texts off the body: items ending on 31 leave the start at 32,
        // items ending on 32 move it to 33.
        ObservacoesGrupo(chave, std::max(f_.linhaGrupo, ultimaDoCorpo + 1), acimaDoCorpo);
    } else {
        // The company-6 form: right below the items when they end above row 23, else from row 35 after the
        // body observation's rows.
        const int abaixo = ultimaDoCorpo + 1;
        // Items ending on 21 start the texts on 22. Ending on 22 or any later row, they send them
        // to 35, or to 37 with an observation, whose two rows stay reserved even when it fills
        // one.
        if (abaixo < 23)
            ObservacoesGrupo(chave, abaixo, acimaDoCorpo);
        else
            ObservacoesGrupo(chave, observacao.isEmpty() ? f_.linhaCorpo : f_.linhaCorpo + 2, acimaDosTotais);
    }
    // Two rows of 150 characters; text beyond 300 is not printed.
    if (!observacao.isEmpty()) {
        p_.Imp(f_.linhaCorpo, f_.colunaCorpo, observacao.left(150));
        if (observacao.size() > 150) p_.Imp(f_.linhaCorpo + 1, f_.colunaCorpo, observacao.mid(150, 150));
    }
    Totais();
    // Impostos has to run first, since the row it returns is where the additional data begin.
    Adicionais(Impostos(chave));
    if (f_.vencimentos) Vencimentos(chave);
    Ncm(chave);
    // Sixty characters from column 30 end on 89, before the total at column 95.
    Imp(f_.cliente, (QStringLiteral("Cliente: ") + Coluna(n_, "NOME_CLIENTE")).left(60));
    Imp(f_.valorTotal, QStringLiteral("Valor Total: ") + Valor(n_, "VALOR_TOTAL"));
    Imp(f_.numeroCanhoto, numero_, expandido);
}

}  // namespace

// Turns the table into the layout of the run: page size, dialog and stored numbering are the same
// for the three forms, while name, set-up switch and tag come from the table.
void Imprime(ui::Component* owner, textprint::TRDprint* rd, TForma t) {
    const Forma& f = Tabela(t);
    avulsa::TLayoutAvulsa layout;
    layout.nome = f.nome;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 166;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.dialogo = true;
    layout.setup = f.setup;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Guardada;
    layout.consulta.marca = f.marca;
    // Only the company-6 form asks for the customer's regime, the form whose group texts depend on
    // it.
    if (f.vencimentos) layout.consulta.colunasExtras = {QStringLiteral("CLIENTE.REGIME_RICMS_DECRETO_49113")};
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [&f](avulsa::TNotaAvulsa& a) { Impressao(a, f).Nota(); });
}

}  // namespace marvesk

// The dispatch has to come before the Marvesk run, because the company decides which form takes
// the selection.
void ImprimeNotaAvulsaMarvesk(ui::Component* owner, textprint::TRDprint* rd) {
    // A selection whose highest company is 6 goes whole to that company's form.
    avulsa::DespachaPorEmpresa(owner, rd, {{6, ImprimeNotaAvulsaMarveskEmpresa6}});
    marvesk::Imprime(owner, rd, marvesk::TForma::Marvesk);
}

// Goes straight to its table without a dispatch, so it can be the target of the one above without
// looping back to it.
void ImprimeNotaAvulsaMarveskEmpresa6(ui::Component* owner, textprint::TRDprint* rd) {
    marvesk::Imprime(owner, rd, marvesk::TForma::Empresa6);
}
