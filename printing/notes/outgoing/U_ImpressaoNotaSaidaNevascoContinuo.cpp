/*
 * Prints an invoice on either of two forms with the same code, drawing the body while the queries
 * are read and breaking the page when it is full. A Formulario table gives the positions, and its
 * continuo flag turns on the parts that one form has and the other lacks. Imprime checks the
 * company of the selected list row, sets up the page and passes a callback that runs
 * Impressao::Nota. The body rows share a cursor, p_.linha and p_.itens, which ProximaLinha
 * advances before a line is written. Header and receivables come first, then items, observations
 * and freight, and the totals last.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoContinuo.h"

#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Extenso.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoPlanta.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::comp17;
using textprint::comp20;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kTag = QStringLiteral("/*PRG#7780*/");
const QString kAsteriscos = QStringLiteral("********");

struct Ponto {
    int linha, coluna;
};
// The text is as long as the box allows, one star for the freight type and two for a state, so it
// is kept with the position.
struct Asterisco {
    int linha, coluna;
    const char* texto;
};

// What differs between the two forms.
struct Formulario {
    bool continuo;  // the company's state, the amount in words, the freight line and the tax price list
    Ponto xx;
    Ponto numero1, numero2;
    Ponto natureza;
    textprint::TFonte estiloNatureza;
    Ponto codigoNatureza;
    int linhaSaida;    // exit date, address, district, postal code
    int linhaCidade;   // city, phone, state, hour, state registration
    int colunaFone, colunaUf;
    // Counts the rows from 28 on. With 25 the first page holds rows 28 to 52; a further page gives
    // one of them to the brought-forward line and holds 24.
    int limite;        // item rows of a page
    int produto[10];   // code, description, quantity, classification, tax situation, unit, weight, price, total, rate
    int colunaTexto;   // text rows and legal-text pieces
    int linhaTotais1, linhaTotais2;
    int totais1[5], totais2[5];
    int linhaTransp1, transp1[4];  // name, freight type, plate, tax id
    int linhaTransp2, transp2[4];  // address, city, state, registration
    int linhaVolumes, volumes[5];  // quantity, kind, mark, gross, net weight
    Ponto pedido, inspecao, suframa;
    // The row above the first summary line, because ResumoEPauta steps down before it prints: 71
    // puts the first line on 72. linhaClasses, in contrast, is the first row itself.
    int linhaResumo, resumo[5];
    int linhaClasses;
    Ponto motorista;
    int linhaCanhoto, colunaCliente, colunaValor;
    std::vector<Asterisco> asteriscos;
};

// The values match the members by position alone, so a member added to Formulario needs its value
// at the same place in both tables. The body ends on row 52 and the carried line falls on 53,
// above the totals on 57.
const Formulario kContinuo{
    true, {3, 102}, {4, 147}, {85, 147}, {10, 3}, comp17, {10, 55}, 15, 17, 64, 93, 25,
    {2, 14, 61, 71, 79, 89, 100, 120, 140, 153}, 14, 57, 59, {19, 50, 85, 115, 145}, {19, 50, 85, 115, 145},
    63, {3, 99, 107, 133}, 65, {3, 96, 126, 133}, 67, {11, 23, 55, 125, 149}, {70, 23}, {71, 3}, {73, 3},
    71, {87, 93, 110, 125, 143}, 76, {78, 2}, 85, 40, 108,
    {{57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"}, {57, 145, "********"},
     {59, 19, "********"}, {59, 50, "********"}, {59, 85, "********"}, {59, 115, "********"}, {59, 145, "********"},
     {63, 2, "********"}, {63, 99, "*"}, {63, 107, "********"}, {63, 133, "********"},
     {65, 2, "********"}, {65, 96, "********"}, {65, 126, "**"}, {65, 133, "********"},
     {67, 5, "********"}, {67, 23, "********"}, {67, 128, "********"}, {67, 151, "********"}}};

// With continuo false this form skips the amount in words, the freight line and the tax price
// list, prints the receivables in two blocks and the classifications one below the other. The
// limit of 24 puts the carried line on row 52, just above the totals on 53.
const Formulario kOmbrela{
    false, {3, 104}, {1, 147}, {81, 147}, {9, 2}, comp20, {9, 48}, 16, 19, 66, 95, 24,
    {1, 10, 53, 64, 70, 75, 79, 88, 110, 132}, 10, 53, 56, {18, 45, 80, 110, 145}, {19, 45, 80, 110, 145},
    60, {3, 92, 98, 133}, 62, {3, 80, 119, 133}, 65, {11, 23, 55, 117, 145}, {67, 23}, {68, 3}, {69, 3},
    70, {3, 10, 26, 44, 60}, 73, {76, 2}, 84, 2, 68,
    {{53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"}, {53, 145, "********"},
     {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"}, {56, 110, "********"}, {56, 145, "********"},
     {60, 2, "********"}, {60, 92, "*"}, {60, 98, "********"}, {60, 133, "********"},
     {62, 3, "********"}, {62, 80, "********"}, {62, 119, "**"}, {62, 133, "********"},
     {65, 5, "********"}, {65, 23, "********"}, {65, 117, "********"}, {65, 145, "********"}}};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// Draws one note. The page cursor sits in p_ and the running total in transportado_, so an object
// must not be reused while another note is half printed.
class Impressao {
  public:
    // Makes a TFormularioNota of its own on the form's RDprint, so the cursor belongs to this
    // object. The table is held by reference and must outlive it, which the two constant tables
    // do; ufEmpresa is copied.
    Impressao(TF_Nota_Faturada& f, const Formulario& t, const QString& ufEmpresa)
        : f_(f), t_(t), uf_(ufEmpresa), p_(f.RDprint) {}

    void Nota();

  private:
    // Works on the current row of Q_Imprime_Nota and places nothing for an empty value.
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString(),
               textprint::TFonte estilo = {}) {
        const QString s = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    void Cabecalho();
    // Called at a page break only, so the last page keeps its boxes free for the real totals.
    void Asteriscos() {
        for (const Asterisco& a : t_.asteriscos) p_.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
    }
    // The page check before every item line: past the page's rows the carried total closes the page and
    // is brought forward on the next, where the line then prints.
    void VerificaQuebraPagina() {
        // p_.itens already counts the line about to be written, and p_.linha is its row. With a
        // limit of 25 the 26th line arrives with row 53, and the carried total takes that row
        // instead.
        if (p_.itens <= t_.limite) return;
        p_.Imp(p_.linha, 10,
               QStringLiteral("A TRANSPORTAR....           ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado_));
        Asteriscos();
        p_.Impressora().Novapagina();
        // The header must come after the page feed, and it puts the cursor back to row 27. The
        // step after it therefore lands the brought-forward line on 28, and the pending line goes
        // on 29.
        Cabecalho();
        ++p_.linha;
        p_.Imp(p_.linha, 10,
               QStringLiteral("DE TRANSPORTE....           ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado_));
        // Two rows of the new page are spoken for: the brought-forward line and the line that
        // caused the break. Starting at 2 lets the count reach 25 on row 52, as on the first page.
        p_.itens = 2;
        ++p_.linha;
    }
    // Moves the cursor to the row to write on. A page break may change p_.linha, so callers must
    // read it after this call, never before.
    void ProximaLinha() {
        ++p_.linha;
        ++p_.itens;
        VerificaQuebraPagina();
    }
    void Faturas(double chave);
    void Itens(double chave, QVariant& tipoFrete);
    void ResumoEPauta(double chave);

    TF_Nota_Faturada& f_;
    const Formulario& t_;
    const QString uf_;
    formulario::TFormularioNota p_;
    double transportado_ = 0;
    bool suframa_ = false;
};

// Runs from Nota and again after each page feed, so its parts repeat on all pages. It uses nothing
// that Nota sets later, such as suframa_.
void Impressao::Cabecalho() {
    const data::Query& n = f_.Q_Imprime_Nota;
    // Decides two boxes: person type "E" prints a zero document number and "ISENTO" in place of
    // the state registration.
    const bool estrangeiro = Coluna(n, "TIPO_PESSOA") == QLatin1String("E");
    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial);
    p_.Imp(t_.xx.linha, t_.xx.coluna, QStringLiteral("XX"));
    p_.Imp(t_.numero1.linha, t_.numero1.coluna, numero, expandido);
    p_.Imp(t_.numero2.linha, t_.numero2.coluna, numero, expandido);
    p_.Imp(t_.natureza.linha, t_.natureza.coluna, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40), t_.estiloNatureza);
    const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // "6102" prints as "6.102"; an empty code is skipped so that no lone point appears.
    if (!cfop.isEmpty())
        p_.Imp(t_.codigoNatureza.linha, t_.codigoNatureza.coluna, cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    Texto(13, 3, "NOME_CLIENTE");
    p_.Imp(13, 104, estrangeiro ? QStringLiteral("00.000.000/0000-00")
                                : formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE")));
    Texto(13, 150, "DATA_EMISSAO", kData);
    Texto(t_.linhaSaida, 150, "DATA_SAIDA", kData);
    Texto(t_.linhaSaida, 3, "ENDERECO_CLIENTE");
    Texto(t_.linhaSaida, 90, "BAIRRO_CLIENTE");
    Texto(t_.linhaSaida, 119, "CEP_CLIENTE");
    Texto(t_.linhaCidade, 3, "CIDADE_CLIENTE");
    Texto(t_.linhaCidade, t_.colunaFone, "FONE_CLIENTE");
    Texto(t_.linhaCidade, t_.colunaUf, "UF_CLIENTE");
    Texto(t_.linhaCidade, 150, "HORA_SAIDA");
    if (estrangeiro)
        p_.Imp(t_.linhaCidade, 103, QStringLiteral("ISENTO"));
    else
        Texto(t_.linhaCidade, 103, "INSCRICAO_ESTADUAL_CLIENTE");
    // Row 27 is the one above the body, since ProximaLinha steps down first. VerificaQuebraPagina
    // relies on this reset for the rows of the new page.
    p_.linha = 27;
    p_.itens = 0;
}

// The receivables with the numbers the update gives them: four on rows 21-24 of the continuous form;
// on the Ombrela form four on the left from row 22 and five more on the right from row 22 again.
void Impressao::Faturas(double chave) {
    // Uses row counters of its own and leaves the body cursor alone. It must run before Itens,
    // which may feed the page and leave the first one behind.
    data::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    q.Open();
    const auto numero = [this, &q] {
        return formulario::NumeroTituloFormulario(f_.numero_nota_inicial, Coluna(q, "NUMERO_TITULO"));
    };
    const auto vencimento = [&q] { return rtl::DateToStr(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()); };
    if (t_.continuo) {
        // Starts one row high because the loop steps down before printing, and the bound of 23
        // lets row 24 be the last.
        int linha = 20;
        for (; !q.Eof() && linha <= 23; q.Next()) {
            ++linha;
            p_.Imp(linha, 107, numero());
            p_.Imp(linha, 130, vencimento());
            p_.Imp(linha, 149, Direita(kValor, Numero(q, "VALOR"), 10));
        }
    } else {
        int linha = 22;
        // Receivables 1 to 4 take rows 22 to 25. The fifth enters with linha at 26, which the
        // bound must still admit, and is sent back to 22 on the right. The ninth prints on 26 and
        // the loop ends at 27.
        for (int k = 0; !q.Eof() && linha <= 26; q.Next(), ++k) {
            if (k == 4) linha = 22;
            const bool direita = k >= 4;
            p_.Imp(linha, direita ? 60 : 22, numero());
            p_.Imp(linha, direita ? 75 : 34, vencimento());
            p_.Imp(linha, direita ? 85 : 50, Direita(kValor, Numero(q, "VALOR"), 10));
            ++linha;
        }
    }
    q.Close();
}

// Places the item rows as it reads them and leaves the cursor on the last one, from where Nota
// goes on with the observations and the freight line. tipoFrete comes back with the value of the
// last item, or unset when there are no items.
void Impressao::Itens(double chave, QVariant& tipoFrete) {
    saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
    data::Query& i = f_.Q_Item_Nota;
    p_.linha = 27;
    p_.itens = 0;
    transportado_ = 0;
    const int* c = t_.produto;
    for (; !i.Eof(); i.Next()) {
        tipoFrete = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        ProximaLinha();
        // Read after ProximaLinha, since a page break there has moved the cursor to the new page.
        const int l = p_.linha;
        if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            const double quantidade = Numero(i, "QUANTIDADE");
            p_.Imp(l, c[0], f_.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
            p_.Imp(l, c[1], Coluna(i, "DESCRICAO").left(40));
            if (quantidade != 0) p_.Imp(l, c[2], Direita(QStringLiteral("00#.###"), quantidade, 8));
            const QString classe = Coluna(i, "CODIGO_CLASSIFICACAO").left(5);
            if (!classe.isEmpty()) p_.Imp(l, c[3], classe);
            p_.Imp(l, c[4], Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
            p_.Imp(l, c[5], Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
            // Shows the net weight, or the quantity when the item has a
            // CODIGO_UNIDADE_MEDIDA_FATURAM.
            p_.Imp(l, c[6],
                   i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"))->IsNull()
                       ? Direita(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO"), 10)
                       : Direita(QStringLiteral("00#.###"), quantidade, 8));
            p_.Imp(l, c[7], Direita(kValor, Numero(i, "VALOR_UNITARIO"), 10));
            p_.Imp(l, c[8], Direita(kValor, Numero(i, "TOTAL_ITEM"), 10));
            if (!suframa_) p_.Imp(l, c[9], rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS")));
            // Added after the line is placed, so a page break on this item carries the lines
            // before it and not the item itself. The sum avoids plain double addition, where 0.1 +
            // 0.2 already misses 0.3.
            transportado_ = hostdb::decimal::add(transportado_, Numero(i, "TOTAL_ITEM"));
        } else if (i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull()) {
            // Discount and seal lines count in the carried total as stored.
            p_.Imp(l, t_.colunaTexto, Coluna(i, "DESCRICAO").left(50));
            const double total = Numero(i, "TOTAL_ITEM");
            if (total > 0) p_.Imp(l, 140, Direita(kValor, total, 10));
            transportado_ = hostdb::decimal::add(transportado_, total);
        } else {
            // ProximaLinha has taken the row for the start of the text; the callback gives the
            // text printing the same page check, so a long text can run on to the next page.
            p_.ImprimeTextoComQuebras(Coluna(i, "OBSERVACAO_CORPO"), 11, true, [this] { VerificaQuebraPagina(); });
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            // Uses p_.linha and not l, because the text may have moved the cursor down or on to
            // another page. The discount is printed but not added to the carried total.
            if (desconto != 0) p_.Imp(p_.linha, 140, Direita(kValor, desconto, 10));
        }
    }
}

// Has to run after the whole body: it moves p_.linha down to the summary, below the totals, and
// goes through Q_Item_Nota a second time. A SUFRAMA note gets its registration here and neither
// summary nor price list, and a customer without a state gets nothing.
void Impressao::ResumoEPauta(double chave) {
    const data::Query& n = f_.Q_Imprime_Nota;
    if (suframa_) {
        if (!n.FieldByName(QStringLiteral("SUFRAMA"))->IsNull())
            p_.Imp(t_.suframa.linha, t_.suframa.coluna, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
        return;
    }
    if (Coluna(n, "UF_CLIENTE").isEmpty()) return;
    // A PERCENTUAL_BASE other than zero suppresses the summary but not the price list that
    // follows.
    if (f_.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
        p_.linha = t_.linhaResumo;
        data::Query& r = f_.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
        r.Open();
        const QString mascara = QStringLiteral("#,###,##0.00");
        const int* c = t_.resumo;
        for (; !r.Eof(); r.Next()) {
            ++p_.linha;
            p_.Imp(p_.linha, c[0], AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
            p_.Imp(p_.linha, c[1], Direita(mascara, Numero(r, "BASE_CALCULO"), 12));
            p_.Imp(p_.linha, c[2], AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
            p_.Imp(p_.linha, c[3], Direita(mascara, Numero(r, "IMPOSTO_DEBITADO"), 12));
            p_.Imp(p_.linha, c[4], rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
        }
    }
    if (!t_.continuo) return;

    // Products priced under their tax price list: four per column pair on rows 74-77, at most twelve.
    data::Query tabela(&Data_Base());
    tabela.SQL().Add(QStringLiteral("SELECT ") + kTag + QStringLiteral(" C.tabela_pauta FROM velda.config_velda C"));
    tabela.Open();
    // Without a configuration row the table number stays unset and is passed on like that.
    const QVariant pauta = tabela.Eof() ? QVariant() : tabela.FieldByName(QStringLiteral("tabela_pauta"))->Value();
    // bloco is the last row used in the current block, and 73 stands for its heading row. A block
    // ends on 77 because the driver prints on 78.
    int bloco = 73, listados = 0, colCodigo = 3, colPreco = 11;
    bool titulo = false;
    data::Query& i = f_.Q_Item_Nota;
    // Itens left the query at its end, so it is rewound first. Text, discount and seal rows have
    // no product code and are passed over.
    for (i.First(); !i.Eof(); i.Next()) {
        if (i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) continue;
        data::Query& v = f_.Q_VerificaPauta;
        v.Close();
        v.ParamByName(QStringLiteral("Sequencial_Produto"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        v.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"))->SetValue(pauta);
        v.Open();
        // A product is listed when its list price is above the invoiced one: 10.00 against 9.50 is
        // listed, 10.00 against 10.00 is not.
        if (v.Eof() || Numero(v, "PRECO") <= Numero(i, "VALOR_UNITARIO")) continue;
        ++listados;
        // Past the twelfth match nothing more is printed, since three blocks of four rows are
        // full.
        if (bloco >= 77 || listados > 12) continue;
        // Each block writes its heading when its first product arrives, so an empty block has
        // none; the title on row 72 prints once.
        if (bloco == 73) {
            if (!titulo) p_.Imp(72, 3, QStringLiteral("Pauta Fiscal:"));
            titulo = true;
            p_.Imp(73, colCodigo, QStringLiteral("Produto   Valor Pauta"));
        }
        ++bloco;
        p_.Imp(bloco, colCodigo, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 7));
        p_.Imp(bloco, colPreco, Direita(QStringLiteral("#,###,##0.00"), Numero(v, "PRECO"), 12));
        // After row 77 the next block starts 24 columns to the right: products 1, 5 and 9 open
        // blocks on columns 3, 27 and 51. The third ends by column 71, clear of the summary that
        // begins on 87.
        if (bloco + 1 > 77) {
            bloco = 73;
            colCodigo += 24;
            colPreco += 24;
        }
    }
}

// Follows the paper downwards, because a page once fed cannot be written again. What must stand on
// the first page comes before Itens, and what closes the note comes after the last body line.
void Impressao::Nota() {
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");

    Cabecalho();

    // Must be known before Itens, which leaves out the ICMS rate for such a note, and before
    // ResumoEPauta.
    suframa_ = saida::IsentoSuframa(n);
    if (t_.continuo) {
        // A component of its own for the note; its text is consumed 80 characters a row.
        rtl::TExtenso extenso;
        extenso.SetValue(Numero(n, "VALOR_TOTAL"));
        f_.extenso = extenso.Text().toUpper();
        // One row above the first, as the loop steps down before it prints: 200 characters fill
        // rows 20, 21 and 22. The loop uses up the form's extenso member as it goes.
        int linha = 19;
        while (!f_.extenso.trimmed().isEmpty()) {
            ++linha;
            p_.Imp(linha, 17, LimpaCaracteresEspeciais(f_.extenso.left(80)));
            f_.extenso.remove(0, 80);
        }
    }
    Faturas(chave);

    QVariant tipoFrete;
    Itens(chave, tipoFrete);
    saida::AbreObservacoes(f_, chave);
    for (; !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next()) {
        QString resto = TextoEmUmaLinha(Coluna(f_.Q_Observacao, "OBSERVACAO"));
        // Each piece of 143 characters asks for its own row, so a long observation may cross a
        // page; the carried total is then repeated unchanged. A remainder of blanks takes no row.
        while (!resto.trimmed().isEmpty()) {
            ProximaLinha();
            p_.Imp(p_.linha, t_.colunaTexto, resto.left(143));
            resto.remove(0, 143);
        }
    }

    // Used twice, for the freight line and for the totals. It captures tipoFrete by reference and
    // must be called after Itens has filled it.
    const auto abreFrete = [this, chave, &tipoFrete] {
        data::Query& q = f_.Q_Frete;
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        q.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
        q.Open();
    };
    // The freight line: the CIF clause, or for a company of "MS" the freight's ICMS.
    if (t_.continuo) {
        abreFrete();
        // No freight row counts as zero, which leaves the line out and takes no row from the body.
        const double frete = f_.Q_Frete.Eof() ? 0 : Numero(f_.Q_Frete, "FRETE");
        if (frete > 0) {
            ProximaLinha();
            if (uf_ != QLatin1String("MS")) {
                p_.Imp(p_.linha, 11,
                       QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                           rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
            } else {
                // The tax is worked out here from the freight and its rate: 250.00 at 12 per cent
                // prints 30.00.
                const double aliquota = Numero(f_.Q_Frete, "ALIQUOTA_ICMS");
                p_.Imp(p_.linha, 11, QStringLiteral("Base Cálculo FRETE:"));
                p_.Imp(p_.linha, 30, Direita(QStringLiteral("#,###,##0.00"), frete, 9));
                p_.Imp(p_.linha, 42, QStringLiteral("Valor ICMS Frete:"));
                p_.Imp(p_.linha, 58, Direita(QStringLiteral("##,##0.00"), frete * aliquota / 100, 9));
                p_.Imp(p_.linha, 67, QStringLiteral(" Aliq:"));
                p_.Imp(p_.linha, 74, rtl::FormatFloat(QStringLiteral("##0.00"), aliquota));
            }
        }
    }

    // Totals, carrier and volumes on the last page.
    saida::ReabreParametros(f_);
    // ResumoEPauta further down reads PERCENTUAL_BASE from the parameters just reopened, so it has
    // to stay below this point.
    abreFrete();
    // True when the parameter is 0 and there is no freight row of type 1; the freight box then
    // prints 0,00 in place of the amount. A parameter of 1 shows the amount whatever the type.
    const bool semFrete = f_.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (f_.Q_Frete.Eof() || f_.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() != 1);
    const auto valor = [this, &n](int linha, int coluna, const char* campo) {
        p_.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    const int* a = t_.totais1;
    valor(t_.linhaTotais1, a[0], "BASE_ICMS");
    valor(t_.linhaTotais1, a[1], "IMPOSTO_ICMS");
    valor(t_.linhaTotais1, a[2], "BASE_ICMS_SUBSTITUICAO");
    valor(t_.linhaTotais1, a[3], "IMPOSTO_ICMS_SUBSTITUICAO");
    valor(t_.linhaTotais1, a[4], "TOTAL_PRODUTOS");
    const int* b = t_.totais2;
    p_.Imp(t_.linhaTotais2, b[0], semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, Numero(n, "FRETE")));
    p_.Imp(t_.linhaTotais2, b[1], QStringLiteral("0,00"));
    valor(t_.linhaTotais2, b[2], "DESPESAS_ACESSORIAS");
    valor(t_.linhaTotais2, b[3], "VALOR_TOTAL_IPI");
    valor(t_.linhaTotais2, b[4], "VALOR_TOTAL");
    Texto(t_.linhaTransp1, t_.transp1[0], "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto(t_.linhaTransp1, t_.transp1[1], "TIPO_FRETE");
    Texto(t_.linhaTransp1, t_.transp1[2], "PLACA_VEICULO", QString(), comp12);
    Texto(t_.linhaTransp1, t_.transp1[3], "CGC_TRANSPORTADORA");
    Texto(t_.linhaTransp2, t_.transp2[0], "ENDERECO_TRANSPORTADORA");
    Texto(t_.linhaTransp2, t_.transp2[1], "CIDADE_TRANSPORTADORA");
    Texto(t_.linhaTransp2, t_.transp2[2], "UF_TRANSPORTADORA");
    Texto(t_.linhaTransp2, t_.transp2[3], "INSCRICAO_ESTADUAL_TRANSP");
    const int* v = t_.volumes;
    // A zero count leaves its box blank; the weights print in any case.
    if (Numero(n, "QUANTIDADE_VOLUMES") != 0) Texto(t_.linhaVolumes, v[0], "QUANTIDADE_VOLUMES");
    Texto(t_.linhaVolumes, v[1], "ESPECIE_VOLUMES");
    Texto(t_.linhaVolumes, v[2], "MARCA");
    p_.Imp(t_.linhaVolumes, v[3], Direita(QStringLiteral("###.00"), Numero(n, "PESO_BRUTO"), 10));
    p_.Imp(t_.linhaVolumes, v[4], Direita(QStringLiteral("###.00"), Numero(n, "PESO_LIQUIDO"), 10));
    p_.Imp(t_.pedido.linha, t_.pedido.coluna, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));

    // The list row under the cursor gives the producer for every note of the run.
    const data::Query& lista = f_.Q_Nota_Fiscal;
    if (!lista.FieldByName(QStringLiteral("SIF"))->IsNull())
        p_.Imp(t_.inspecao.linha, t_.inspecao.coluna,
               QStringLiteral("MERCADORIA PRODUZIDA POR ") + saida::ProdutorNevasco(lista) + QStringLiteral(" SIF ") +
                   Coluna(lista, "SIF"));

    ResumoEPauta(chave);

    // Every classification of the note: four a row on the continuous form, one a row on Ombrela's.
    data::Query classes(&Data_Base());
    // DISTINCT over the items' products gives a classification shared by several items a single
    // entry.
    classes.SQL().Add(QStringLiteral(" SELECT ") + kTag + QStringLiteral(" DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    for (const char* l : {"        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        classes.SQL().Add(QString::fromLatin1(l));
    classes.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    classes.Open();
    // On the continuous form the entries stand on columns 88, 104, 120 and 136. The fifth would
    // fall on 152, so it opens row 77 at column 88 again. On the other form primeira keeps the
    // first entry on row 73, and each later one steps down by one.
    int linha = t_.linhaClasses, coluna = t_.continuo ? 88 : 3;
    for (bool primeira = true; !classes.Eof(); classes.Next(), primeira = false) {
        if (t_.continuo && coluna > 136) {
            ++linha;
            coluna = 88;
        } else if (!t_.continuo && !primeira) {
            ++linha;
        }
        p_.Imp(linha, coluna, Coluna(classes, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(classes, "Classificacao_Fiscal"));
        if (t_.continuo) coluna += 16;
    }

    // The driver of the loading list.
    data::Query motorista(&Data_Base());
    motorista.SQL().Add(QStringLiteral(" SELECT ") + kTag + QStringLiteral(" R.SEQUENCIAL_ROMANEIO, "));
    for (const char* l : {"        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ", "   FROM VELDA_VEN.ROMANEIO R, ",
                          "        VELDA_RH.FUNCIONARIO F", "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                          "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "})
        motorista.SQL().Add(QString::fromLatin1(l));
    // A note without a loading list passes null, which matches nothing in SQL, and no driver line
    // prints.
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    motorista.Open();
    if (!motorista.Eof())
        p_.Imp(t_.motorista.linha, t_.motorista.coluna, (QStringLiteral("Motorista: ") + Coluna(motorista, "NOME_MOTORISTA")).left(80));

    // The stub; its form number came with the header.
    p_.Imp(t_.linhaCanhoto, t_.colunaCliente, (QStringLiteral("Cliente: ") + Coluna(n, "NOME_CLIENTE")).left(60));
    // The client text is cut to 60 characters, label included, so it ends by column 99 on the
    // continuous form and 61 on the other, before the total on 108 or 68.
    p_.Imp(t_.linhaCanhoto, t_.colunaValor, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));
}

// Both public functions end here and differ in the table they pass. The tables are constants of
// this file, so the reference stays valid for the whole run.
void Imprime(TF_Nota_Faturada** endereco, const Formulario& t) {
    TF_Nota_Faturada& f = **endereco;
    // The company of the list row under the cursor decides the form of the whole run.
    data::Query empresa(&Data_Base());
    // The continuous form also needs the company's state for its freight line, hence the join. A
    // note or company that is not found gives no row, so the code below becomes 0 and the note
    // prints on this form.
    if (t.continuo) {
        empresa.SQL().Add(QStringLiteral("select /*PRG#6197*/ ns.codigo_empresa, e.uf "));
        empresa.SQL().Add(QStringLiteral("  from velda_mat.nota_saida ns, velda_fis.empresa e "));
        empresa.SQL().Add(QStringLiteral(" where e.codigo_empresa = ns.codigo_empresa "));
        empresa.SQL().Add(QStringLiteral("   and ns.sequencial_nota_saida = :sequencial_nota_saida "));
    } else {
        empresa.SQL().Add(QStringLiteral("select /*PRG#6197*/ codigo_empresa from velda_mat.nota_saida "));
        empresa.SQL().Add(QStringLiteral(" where sequencial_nota_saida = :sequencial_nota_saida "));
    }
    empresa.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(f.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    empresa.Open();
    const int codigo = empresa.Eof() ? 0 : empresa.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
    // The other query has no uf column, so the field is read for the continuous form alone.
    const QString uf = empresa.Eof() || !t.continuo ? QString() : empresa.FieldByName(QStringLiteral("uf"))->AsString();
    empresa.Close();
    if (codigo == 4) {
        ImprimeNotaSaidaNevascoUlvena(endereco);
        // Abort leaves by the silent exception once the plant's form has printed, so the run does
        // not go on to print again on the layout below.
        rtl::Abort();
    }
    if (codigo == 5) {
        ImprimeNotaSaidaNevascoResqua(endereco);
        rtl::Abort();
    }

    formulario::TLayoutNota layout;
    layout.pagina.linhas = 88;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    // The printer object handed in goes unused, since Impressao makes its own. Each call builds a
    // new Impressao, so totals and flags start afresh.
    saida::ImprimeLayout(f, layout, [&f, &t, &uf](formulario::TFormularioNota&) { Impressao(f, t, uf).Nota(); });
}

}  // namespace

void ImprimeNotaSaidaNevascoContinuo(TF_Nota_Faturada** f) { Imprime(f, kContinuo); }

void ImprimeNotaSaidaNevascoOmbrela(TF_Nota_Faturada** f) { Imprime(f, kOmbrela); }
