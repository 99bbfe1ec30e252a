/*
 * Prints stand-alone notes on a continuous form by placing text at fixed rows and columns. The
 * entry point describes the run in a layout and passes a callback that builds an Impressao for
 * each note and calls Nota. Nota loads the number and the company's switches first, because the
 * header and the item columns depend on them, then turns the items into body lines whose drawing
 * is deferred, plans the sheets and prints them. Totals, the block below them and the closing
 * lines follow once, on the last sheet; the block reports its last row so that the closing lines
 * start beneath it.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Demanta.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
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
using textprint::comp17;
using textprint::expandido;

namespace {

// The text has the form of an SQL comment, so it changes no result of a statement that contains
// it. The entry point gives the same mark to the number, the block and the query settings of the
// layout.
const QString kMarca = QStringLiteral("/*PRG# 4453*/");
const QString kValor = QStringLiteral("###,###,##0.00");
const QString kPeso = QStringLiteral("###.000");

// 14 item lines on the first sheet (28-41); a further sheet brings the amount forward on line 27 and
// holds 13 from line 28, or 14 from line 27 when nothing is carried.
formulario::RegraContinua Corpo() {
    formulario::RegraContinua r;
    r.capacidadePrimeira = 14;
    r.capacidadeSeguintes = 13;
    r.linhaPrimeira = 28;
    // Nota prints the carry line one row above this one, so changing the value moves both the
    // items and the amount brought forward.
    r.linhaSeguintes = 28;
    // Nota repeats this row as the literal 41 when it places the body observation; a change here
    // has to be made there too.
    r.ultimaLinha = 41;
    r.transporteSoComValor = true;
    return r;
}

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
QString Valor(const data::Dataset& d, const char* nome, const QString& mascara = kValor) {
    return rtl::FormatFloat(mascara, Numero(d, nome));
}
// Spaces on the left up to the width, the text kept as it is: the product code as the database
// formats it ("9999999" leaves a blank for the sign) keeps that blank.
QString EspacosEsquerda(const QString& texto, int largura) {
    return formulario::PreencheEsquerda(texto, largura);
}

// The company's print switches: IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA.
struct Parametros {
    // Kept as variants so that a missing row or a null stays apart from a stored 0.
    QVariant tipoNota, ipiNota;
    // The zeros stay when the company has no parameter row, and they select the ICMS lines instead
    // of the freight block in BlocoAbaixoDosTotais.
    double percentualBase = 0;
    int imprimeFrete = 0;
};
// Reads the switches of one company with two queries on the same table, taking the first row of
// each. Without a row the defaults stay: no mark on row 8, no IPI columns and no freight block.
Parametros LeParametros(double empresa) {
    Parametros r;
    data::Query q(&Data_Base(), QStringLiteral("Q_Parametros"));
    q.SQL().SetText(QStringLiteral("SELECT IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q.Open();
    if (!q.Eof()) {
        r.tipoNota = q.FieldByName(QStringLiteral("IMPRIME_TIPO_NOTA"))->Value();
        r.ipiNota = q.FieldByName(QStringLiteral("IMPRIME_IPI_NOTA"))->Value();
    }
    data::Query f(&Data_Base(), QStringLiteral("Q_Frete"));
    f.SQL().SetText(QStringLiteral("SELECT percentual_base, imprime_frete_nota FROM velda_ven.parametros WHERE codigo_empresa = :empresa"));
    f.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    f.Open();
    if (!f.Eof()) {
        r.percentualBase = Numero(f, "percentual_base");
        r.imprimeFrete = f.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger();
    }
    return r;
}
// The validity and null tests come first because toInt gives 0 for such a variant, which would
// otherwise match a caller asking for 0.
bool Inteiro(const QVariant& v, int valor) {
    return v.isValid() && !v.isNull() && v.toInt() == valor;
}

// Draws a single note. It holds references to the caller's note, query and printer form, so it
// must not outlive them. Nota is the only public way in because the other methods rely on the
// number and switches it loads.
class Impressao {
  public:
    explicit Impressao(avulsa::TNotaAvulsa& a) : a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    // Prints a column of the note as it stands and places nothing when the text is empty.
    void Texto(int linha, int coluna, const char* campo, textprint::TFonte estilo = {}) {
        const QString s = Coluna(n_, campo);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    void Cabecalho();
    void Asteriscos();
    std::vector<formulario::LinhaContinua> Itens(double chave);
    void Totais();
    int BlocoAbaixoDosTotais(double chave);
    void Fechamento(double chave, int linha);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    Parametros parametros_;
    // Set from ipiNota before Itens runs; when true, it moves most item columns and two of the
    // totals boxes to the left.
    bool ipi_ = false;
    QString numero_;
};

// Nota calls this for the first sheet and folhas.abre for the further ones, so a continued note
// repeats the full header. It needs numero_ and parametros_ to be loaded.
void Impressao::Cabecalho() {
    p_.Imp(7, 148, numero_, expandido);
    // Types 1 and 3 both get the mark; a company without a setting gets none, since Inteiro
    // rejects a null.
    if (Inteiro(parametros_.tipoNota, 1) || Inteiro(parametros_.tipoNota, 3)) p_.Imp(8, 105, QStringLiteral("XX"));
    const QString natureza = Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(40);
    if (!natureza.isEmpty()) p_.Imp(14, 5, natureza, comp17);
    Texto(14, 48, "CODIGO_NATUREZA_OPERACAO");
    Texto(17, 5, "NOME_CLIENTE");
    p_.Imp(17, 115, formulario::MascaraDocumento(Coluna(n_, "TIPO_PESSOA"), Coluna(n_, "CGC_CLIENTE")));
    Texto(17, 150, "DATA_EMISSAO");
    Texto(19, 5, "ENDERECO_CLIENTE");
    Texto(19, 85, "BAIRRO_CLIENTE");
    Texto(19, 128, "CEP_CLIENTE");
    Texto(19, 150, "DATA_SAIDA");
    Texto(21, 5, "CIDADE_CLIENTE");
    Texto(21, 70, "FONE_CLIENTE");
    Texto(21, 98, "UF_CLIENTE");
    // TIPO_PESSOA F counts as exempt only without a rural property. With one, the registration is
    // printed as for the other customers.
    if (Coluna(n_, "TIPO_PESSOA") == QLatin1String("F") && Nulo(n_, "ID_PROPRIEDADE_RURAL"))
        p_.Imp(21, 120, QStringLiteral("ISENTO"));
    else
        Texto(21, 120, "INSCRICAO_CLIENTE");
}

// Fills the totals and carrier boxes of a sheet that is continued, so that the figures stand on
// the last sheet alone. The rows are those of Totais (45, 47, 50, 52 and 54); a box moved there
// has to be moved here as well.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    for (int linha : {45, 47})
        for (int coluna : {26, 60, 90, 120, 148}) a(linha, coluna, 6);
    a(50, 9, 16);
    a(50, 94, 2);
    a(50, 103, 8);
    a(50, 138, 8);
    a(52, 9, 16);
    a(52, 79, 16);
    a(52, 122, 3);
    a(52, 138, 9);
    a(54, 20, 3);
    a(54, 34, 5);
    a(54, 130, 7);
    a(54, 152, 7);
}

// One body row per item: its description in pieces of 53 (at most four) on rows of their own.
std::vector<formulario::LinhaContinua> Impressao::Itens(double chave) {
    using formulario::TFormularioNota;
    data::Query i(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    // For unit code '0' the query returns quantity and unit price as 0 but keeps the item's total,
    // so the line still brings its amount to the body. The sort by item sequence fixes the order
    // in which the lines are planned and printed.
    i.SQL().SetText(QStringLiteral(
        "SELECT TO_CHAR(CODIGO_PRODUTO, '9999999') CODIGO_PRODUTO, DESCRICAO,\n"
        "       DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, QUANTIDADE) QUANTIDADE, PESO,\n"
        "       DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, VALOR_UNITARIO) VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, IPI, ICMS,\n"
        "       CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, IPI_VALOR\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
    i.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    i.Open();
    std::vector<formulario::LinhaContinua> corpo;
    const bool ipi = ipi_;
    for (; !i.Eof(); i.Next()) {
        const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(i, "DESCRICAO")));
        QStringList pedacos{descricao.left(53)};
        // A description of 120 characters gives pieces of 53, 53 and 14. At exactly 106 the test
        // 106 > 106 fails, so no empty third piece arises. Text after character 212 is not
        // printed, and an empty description still leaves one empty piece, which keeps the item at
        // one row.
        for (int k = 1; k < 4 && descricao.size() > 53 * k; ++k) pedacos << descricao.mid(53 * k, 53);
        // Each pair is a column and its text. With the IPI columns on, the cells from the weight
        // to the ICMS rate move left, for instance the total from 147 to 127 and the ICMS rate
        // from 159 to 142, which frees 148 and 154 for the IPI rate and value.
        std::vector<std::pair<int, QString>> c = {
            {5, EspacosEsquerda(Coluna(i, "CODIGO_PRODUTO"), 7)},
            {ipi ? 70 : 77, EspacosEsquerda(Valor(i, "PESO", QStringLiteral("#,###,###.000")), 12)},
            {ipi ? 86 : 92, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")},
            {ipi ? 92 : 97, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3)},
            {ipi ? 95 : 105, EspacosEsquerda(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7)},
            {ipi ? 103 : 121, EspacosEsquerda(Valor(i, "VALOR_UNITARIO"), 10)},
            {ipi ? 127 : 147, EspacosEsquerda(Valor(i, "VALOR_TOTAL"), 10)},
            {ipi ? 142 : 159, Valor(i, "ICMS", QStringLiteral("##0.00"))},
        };
        if (ipi) {
            c.push_back({148, Valor(i, "IPI", QStringLiteral("##0.00"))});
            c.push_back({154, AlinhaDireita(Valor(i, "IPI_VALOR", QStringLiteral("##0.00")), 8)});
        }
        const int linhas = int(pedacos.size());
        // Drawing waits until the row is known. The lambda holds copies of the cells and pieces,
        // because the query and the locals of this method are gone by the time ImprimeContinuo
        // runs. The item's total travels with the row count as the amount of the line.
        corpo.push_back({linhas, linhas, Numero(i, "VALOR_TOTAL"), [c, pedacos](TFormularioNota& p, int linha) {
                             for (const auto& [coluna, s] : c)
                                 if (!s.trimmed().isEmpty()) p.Imp(linha, coluna, s);
                             for (int k = 0; k < pedacos.size(); ++k)
                                 if (!pedacos[k].isEmpty()) p.Imp(linha + k, 15, pedacos[k]);
                         }});
    }
    return corpo;
}

// Runs after ImprimeContinuo, when the last sheet is the current one; the sheets before it got
// asterisks in these boxes from folhas.fecha.
void Impressao::Totais() {
    const auto valor = [this](int linha, int coluna, const char* campo) { p_.Imp(linha, coluna, Valor(n_, campo)); };
    // A substitution note shows no own ICMS, except for the SOAP companies.
    const bool semIcms = Numero(n_, "BASE_ICMS_SUBSTITUICAO") > 0 &&
                         RamoAtividadeEmpresa(int(Numero(n_, "CODIGO_EMPRESA"))) != QLatin1String("SOAP");
    // With a substitution base of 500 and a company outside SOAP, both boxes show 0,00 whatever
    // the note stores. With a substitution base of 0 the stored values are printed.
    p_.Imp(45, 26, semIcms ? QStringLiteral("0,00") : Valor(n_, "BASE_ICMS"));
    p_.Imp(45, 60, semIcms ? QStringLiteral("0,00") : Valor(n_, "IMPOSTO_ICMS"));
    valor(45, 85, "BASE_ICMS_SUBSTITUICAO");
    valor(45, ipi_ ? 116 : 120, "IMPOSTO_ICMS_SUBSTITUICAO");
    valor(45, 148, "TOTAL_PRODUTOS");
    valor(47, 26, "FRETE");
    p_.Imp(47, 60, QStringLiteral("0,00"));
    valor(47, 85, "DESPESAS_ACESSORIAS");
    valor(47, ipi_ ? 116 : 120, "VALOR_TOTAL_IPI");
    valor(47, 148, "VALOR_TOTAL");
    Texto(50, 9, "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto(50, 94, "TIPO_FRETE");
    Texto(50, 103, "PLACA_VEICULO", comp12);
    Texto(50, 138, "CGC_TRANSPORTADORA");
    // The address depends on the note having a carrier key, while the carrier's name, city and
    // state are printed whenever they hold text.
    if (!Nulo(n_, "SEQUENCIAL_TRANSPORTADORA")) Texto(52, 9, "ENDERECO_TRANSPORTADORA");
    Texto(52, 79, "CIDADE_TRANSPORTADORA");
    Texto(52, 122, "UF_TRANSPORTADORA");
    Texto(52, 138, "INSCRICAO_ESTADUAL_TRANSP");
    Texto(54, 20, "QUANTIDADE_VOLUMES");
    Texto(54, 34, "ESPECIE_VOLUMES");
    p_.Imp(54, 130, Valor(n_, "PESO_BRUTO", kPeso));
    p_.Imp(54, 152, Valor(n_, "PESO_LIQUIDO", kPeso));
}

// The transport-service ICMS block, or the note's ICMS lines by nature of operation; the last row used.
int Impressao::BlocoAbaixoDosTotais(double chave) {
    const QString mascara = QStringLiteral("#,###,##0.00");
    // Both conditions are needed; the percentage or the switch alone leads to the ICMS lines
    // below. A freight of 1000 with a percentage of 80 and a rate of 12 gives a base of 800 and a
    // tax to withhold of 96.
    if (parametros_.percentualBase > 0 && parametros_.imprimeFrete == 1) {
        const double frete = Numero(n_, "FRETE");
        const double base = frete * parametros_.percentualBase / 100;
        p_.Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        p_.Imp(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + AlinhaDireita(rtl::FormatFloat(mascara, frete), 12));
        p_.Imp(59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + AlinhaDireita(rtl::FormatFloat(mascara, base), 12));
        p_.Imp(60, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") +
                           AlinhaDireita(rtl::FormatFloat(mascara, base * Numero(n_, "ALIQUOTA_FRETE") / 100), 12));
        p_.Imp(61, 10, QStringLiteral("RESPONSAVEL PELO ICMS - ") +
                           LeConfiguracaoInstalacao("CORVANA_DEMANTA_RESPONSAVELICMSFRETE", QStringLiteral("Demanta"),
                                                    QStringLiteral("ResponsavelIcmsFrete")));
        return 61;
    }
    p_.Imp(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    data::Query t(&Data_Base(), QStringLiteral("Q_Resumo"));
    // DISTINCT merges rows that agree in all five columns, compared after the nature of operation
    // is cut to its whole part and the observation to 20 characters.
    t.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT TRUNC(CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,\n"
        "       SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO\n"
        "  FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "   AND CODIGO_TIPO_IMPOSTO = 1\n"
        "   AND CODIGO_TIPO_TRIBUTACAO = 1"));
    t.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    t.Open();
    // Starts on the heading's row and advances before each print, so it ends on the last row used:
    // 57 without rows, 60 with three. Four rows end on 61, and from there on the block pushes the
    // closing lines below their usual start.
    int linha = 57;
    for (; !t.Eof(); t.Next()) {
        ++linha;
        p_.Imp(linha, 10, AlinhaDireita(Coluna(t, "CODIGO_NATUREZA_OPERACAO"), 7));
        p_.Imp(linha, 19, AlinhaDireita(Valor(t, "BASE_CALCULO", mascara), 12));
        p_.Imp(linha, 32, AlinhaEsquerda(Coluna(t, "OBSERVACAO"), 22));
        p_.Imp(linha, 57, AlinhaDireita(Valor(t, "IMPOSTO_DEBITADO", mascara), 12));
        p_.Imp(linha, 74, Valor(t, "ALIQUOTA", QStringLiteral("##0.00")));
    }
    return linha;
}

// From row 61, or below the block above when it ends later: additional data, company 6's ICMS base, the
// return request; then the stub.
void Impressao::Fechamento(double chave, int linha) {
    // The row advances after each print, so an absent part leaves no gap. Starting on 61, four
    // pieces take 61 to 64, the ICMS base 65 and the return request 66, above the stub on 68.
    if (!Nulo(n_, "OBSERVACOES_ADICIONAIS"))
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS")), 80, 4))
            p_.Imp(linha++, 1, pedaco);
    data::Query icms(&Data_Base(), QStringLiteral("Q_Base_Icms"));
    // A SUM without GROUP BY yields one row even when nothing matches. The outer condition drops
    // that row when the tax is null or not above zero, so Eof means there is nothing to print, and
    // it also holds for companies other than 6.
    icms.SQL().SetText(QStringLiteral(
        "SELECT * FROM (SELECT SUM(t.base_calculo) base_calculo, SUM(t.imposto_debitado) imposto_debitado\n"
        "                 FROM velda_mat.nota_saida n, velda_fis.tributacao_saida t\n"
        "                WHERE n.sequencial_nota_saida = t.sequencial_nota_saida\n"
        "                  AND t.codigo_tipo_imposto = 1\n"
        "                  AND n.codigo_empresa = 6\n"
        "                  AND n.sequencial_nota_saida = :sequencial_nota_saida)\n"
        " WHERE imposto_debitado > 0"));
    icms.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    icms.Open();
    if (!icms.Eof())
        p_.Imp(linha++, 10,
               QStringLiteral("BASE ICMS(R$ ") + Valor(icms, "base_calculo", QStringLiteral("##,###,##0.00")) + QLatin1Char(')'));
    p_.Imp(linha, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    // The stub's row is fixed and does not follow linha; on continued sheets folhas.fecha prints
    // the same number here.
    p_.Imp(68, 107, numero_, expandido);
    if (Numero(n_, "CODIGO_EMPRESA") == 60)
        p_.Imp(69, 115, QStringLiteral("Pedido No. - ") + Coluna(n_, "SEQUENCIAL_PEDIDO"));
}

// The number, the switches and ipi_ have to be set before Itens, which builds the column positions
// into its lines, and before Cabecalho, which prints the number.
void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    numero_ = formulario::NumeroSeisDigitos(a_.numero, QStringLiteral("000000"));
    parametros_ = LeParametros(Numero(n_, "CODIGO_EMPRESA"));
    ipi_ = Inteiro(parametros_.ipiNota, 1);

    // Every sheet is planned before anything of the note is placed.
    const std::vector<formulario::LinhaContinua> corpo = Itens(chave);
    const formulario::RegraContinua regra = Corpo();
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, regra);

    Cabecalho();
    formulario::FolhasContinuas folhas;
    // Closes a sheet that is continued. The carried amount goes directly under the last item row,
    // wherever that falls, and the boxes and the stub number are filled here because Totais and
    // Fechamento run for the last sheet only.
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        Asteriscos();
        p_.Imp(68, 107, numero_, expandido);
    };
    // Holding regra by reference works because the callbacks run inside ImprimeContinuo, while
    // Nota is still active. The carry line is skipped for a zero amount, since the items may then
    // begin on that very row.
    folhas.abre = [this, &regra](int, int, double transportado) {
        Cabecalho();
        if (transportado > 0)
            p_.Imp(regra.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);

    // The body observation on row 41, or below the last item when that reaches row 41.
    const int observacao = std::max(41, plano.ultimaDasLinhas.back() + 1);
    // The observation's row follows from the last sheet: an item ending on row 38 leaves it on 41,
    // one ending on 41 moves it to 42.
    const QString texto = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO"));
    if (texto.size() <= 120) {
        if (!texto.isEmpty()) p_.Imp(observacao, 9, texto);
    } else {
        // Text over 150 characters continues on the next row with up to 300 more; whatever follows
        // character 450 is not printed.
        p_.Imp(observacao, 9, texto.left(150));
        if (texto.size() > 150) p_.Imp(observacao + 1, 9, texto.mid(150, 300));
    }
    Totais();
    const int ultimaDoBloco = BlocoAbaixoDosTotais(chave);
    Fechamento(chave, std::max(61, ultimaDoBloco + 1));
}

}  // namespace

// Sets up the run and leaves the walk through the notes to ImprimeNotasAvulsas. A new Impressao
// for each note keeps the number, the switches and the IPI layout from passing to the next one,
// which also means that the parameters are read again for each note.
void ImprimeNotaAvulsaDemanta(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaDemanta");
    // The page is the component's own; the form shows its preview and prints from its button.
    layout.pagina.preview = true;
    layout.setup = false;
    layout.dialogo = true;
    layout.previewProprio = true;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Alocada;
    layout.numeracaoDaExecucao = true;
    layout.marcaNumero = kMarca;
    layout.marcaBloco = kMarca;
    layout.consulta.marca = kMarca;
    // Cabecalho reads the registration under this column name, so the two have to stay the same.
    layout.consulta.nomeInscricao = QStringLiteral("INSCRICAO_CLIENTE");
    // Additions to the common query: BlocoAbaixoDosTotais needs the freight rate and Cabecalho the
    // rural property.
    layout.consulta.colunasExtras = {QStringLiteral("NOTA_SAIDA.ALIQUOTA_FRETE"), QStringLiteral("NOTA_SAIDA.ID_PROPRIEDADE_RURAL")};
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [](avulsa::TNotaAvulsa& a) { Impressao(a).Nota(); });
}
