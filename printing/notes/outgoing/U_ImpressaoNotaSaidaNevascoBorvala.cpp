/*
 * Prints an invoice whose body may run over several sheets by planning the whole body first and
 * drawing it afterwards. The entry function checks the company of the selected list row, sets up
 * the page and passes a callback that builds an Impressao and runs its Nota. Nota turns items,
 * observations and freight into body lines that carry their own drawing functions, divides them
 * into sheets, then draws the header, amount in words, receivables, body and, last, the totals and
 * additional data. The queries belong to the TF_Nota_Faturada form and are shared, so
 * Q_Imprime_Nota must stand on the note being printed.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoBorvala.h"

#include <vector>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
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
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
const QString kTransporte = QStringLiteral("##,###,##0.00");

// 25 body lines on the first sheet (27-51); a further sheet brings the amount forward on 27 and holds 24.
const formulario::RegraContinua kCorpo{25, 24, 27, 28, 51};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
// Formats first and pads afterwards, so the mask sets the decimals and largura the field, and
// amounts of different length end in the same column.
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// Holds the state of one note while it is drawn. Both members taken in the constructor are
// references, so the form and the printer object must outlive it.
class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, formulario::TFormularioNota& p) : f_(f), p_(p) {}
    void Nota();

  private:
    // Reads the current row of Q_Imprime_Nota. An empty result places nothing at all, so the box
    // on the form stays blank.
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString(), textprint::TFonte estilo = {}) {
        const QString s = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    void Cabecalho();
    void Asteriscos();
    void Faturas(double chave);
    // The note's body lines: items, the blank line and the observations, the freight line.
    std::vector<formulario::LinhaContinua> Corpo(double chave, QVariant& tipoFrete);
    // Needs the freight type that Corpo leaves behind, so it cannot run before the body has been
    // built.
    void Totais(const QVariant& tipoFrete, double chave);
    void DadosAdicionais(double chave);

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    // Nota sets this before it calls Corpo, which drops the ICMS rate from the item lines when it
    // is true; DadosAdicionais later uses it to choose between the SUFRAMA registration and the
    // ICMS summary.
    bool suframa_ = false;
};

// Runs for the first sheet from Nota and again from folhas.abre for each further one, so whatever
// is placed here repeats on all sheets. It changes no state and may be called any number of times.
void Impressao::Cabecalho() {
    const data::Query& n = f_.Q_Imprime_Nota;
    const QString tipo = Coluna(n, "TIPO_PESSOA");
    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial);
    p_.Imp(2, 102, QStringLiteral("XX"));
    p_.Imp(3, 145, numero, expandido);
    p_.Imp(83, 145, numero, expandido);
    p_.Imp(9, 3, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40), comp17);
    const QString cfop = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // Puts a point after the first digit: "5102" prints as "5.102". Without the test an empty code
    // would leave a lone point on the form.
    if (!cfop.isEmpty()) p_.Imp(9, 55, cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    Texto(12, 3, "NOME_CLIENTE");
    // Person type "E" gets a zero document number instead of its stored one, and further down
    // "ISENTO" in place of the state registration.
    p_.Imp(12, 104, tipo == QLatin1String("E") ? QStringLiteral("00.000.000/0000-00")
                                               : formulario::MascaraDocumento(tipo, Coluna(n, "CGC_CLIENTE")));
    Texto(12, 150, "DATA_EMISSAO", kData);
    Texto(14, 3, "ENDERECO_CLIENTE");
    Texto(14, 90, "BAIRRO_CLIENTE");
    Texto(14, 119, "CEP_CLIENTE");
    Texto(14, 150, "DATA_SAIDA", kData);
    Texto(16, 3, "CIDADE_CLIENTE");
    Texto(16, 64, "FONE_CLIENTE");
    Texto(16, 93, "UF_CLIENTE");
    if (tipo == QLatin1String("E"))
        p_.Imp(16, 103, QStringLiteral("ISENTO"));
    else
        Texto(16, 103, "INSCRICAO_ESTADUAL_CLIENTE");
    Texto(16, 150, "HORA_SAIDA");
}

// Strikes out the boxes that Totais fills on the last sheet; folhas.fecha calls it when a sheet is
// carried over. Rows 52 and 54 use the same five columns as Totais, so a total moved there has to
// be moved here as well.
void Impressao::Asteriscos() {
    const QString a = QStringLiteral("********");
    for (int linha : {52, 54})
        for (int coluna : {19, 50, 85, 115, 145}) p_.Imp(linha, coluna, a);
    for (int coluna : {2, 107, 133}) p_.Imp(58, coluna, a);
    // One star for the one-character freight type; the state on row 60 gets two for the same
    // reason.
    p_.Imp(58, 99, QStringLiteral("*"));
    for (int coluna : {3, 96, 133}) p_.Imp(60, coluna, a);
    p_.Imp(60, 126, QStringLiteral("**"));
    p_.Imp(62, 5, a);
    for (int coluna : {23, 125, 149}) p_.Imp(67, coluna, a);
}

// Up to six receivables on rows 19-24, with the numbers the post-print update gives them.
void Impressao::Faturas(double chave) {
    // The query is shared by all notes of a run, so it is closed and reopened with this note's
    // key. Nota calls this before the body is printed, which keeps the receivables on the first
    // sheet.
    data::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    q.Open();
    for (int linha = 19; !q.Eof() && linha <= 24; q.Next(), ++linha) {
        p_.Imp(linha, 107, formulario::NumeroTituloFormulario(f_.numero_nota_inicial, Coluna(q, "NUMERO_TITULO")));
        p_.Imp(linha, 130, formulario::Formata(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), kData));
        p_.Imp(linha, 149, Direita(kValor, Numero(q, "VALOR"), 10));
    }
    q.Close();
}

// Builds one entry per printed line without printing any: first the items, then the observations
// and the freight clause. The row is not known yet, so each entry keeps a function that
// ImprimeContinuo calls later with the row it was given. The third value of an entry is what it
// adds to the carried total.
std::vector<formulario::LinhaContinua> Impressao::Corpo(double chave, QVariant& tipoFrete) {
    using formulario::LinhaContinua;
    using formulario::TFormularioNota;
    std::vector<LinhaContinua> corpo;
    // An empty string still takes up a row but writes nothing, which is how the blank line is
    // made. Column and text are captured by value because the function runs after this method has
    // returned.
    const auto texto = [&corpo](int coluna, const QString& s, double valor = 0) {
        corpo.push_back({1, 1, valor, [coluna, s](TFormularioNota& p, int linha) {
                             if (!s.isEmpty()) p.Imp(linha, coluna, s);
                         }});
    };
    saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
    data::Query& i = f_.Q_Item_Nota;
    for (; !i.Eof(); i.Next()) {
        // Overwritten by each row, so the last item's freight type is the one Totais uses to open
        // Q_Frete. A note without items leaves the variant unset.
        tipoFrete = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        const double total = Numero(i, "TOTAL_ITEM");
        // The rows come in three kinds: a product code makes an item line, otherwise a body text
        // makes one or more text lines, and what remains is a discount or seal line.
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            const double quantidade = Numero(i, "QUANTIDADE");
            // The texts are fixed here because the query will have moved on when the line is
            // drawn. An empty text marks a cell to leave blank, as for a zero quantity or the ICMS
            // rate of a SUFRAMA note. Column 100 shows the net weight, or the quantity when the
            // item has a CODIGO_UNIDADE_MEDIDA_FATURAM.
            std::vector<std::pair<int, QString>> c = {
                {2, f_.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7)},
                {14, Coluna(i, "DESCRICAO").left(40)},
                {61, quantidade != 0 ? Direita(QStringLiteral("00#.###"), quantidade, 8) : QString()},
                {71, Coluna(i, "CODIGO_CLASSIFICACAO").left(5)},
                {79, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")},
                {89, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3)},
                {100, Nulo(i, "CODIGO_UNIDADE_MEDIDA_FATURAM") ? Direita(QStringLiteral("#####.00"), Numero(i, "PESO_LIQUIDO"), 10)
                                                               : Direita(QStringLiteral("00#.###"), quantidade, 8)},
                {120, Direita(kValor, Numero(i, "VALOR_UNITARIO"), 10)},
                {140, Direita(kValor, total, 10)},
                {153, suframa_ ? QString() : rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS"))},
            };
            // The cells are copied into the function, since c ends with this pass of the loop and
            // a reference would dangle. The item's total goes into the carried amount.
            corpo.push_back({1, 1, total, [c](TFormularioNota& p, int linha) {
                                 for (const auto& [coluna, s] : c)
                                     if (!s.isEmpty()) p.Imp(linha, coluna, s);
                             }});
        } else if (!Nulo(i, "OBSERVACAO_CORPO")) {
            // A body text prints piece by piece at its carriage returns, each piece a line of the body.
            const QString limpo = LimpaCaracteresEspeciais(Coluna(i, "OBSERVACAO_CORPO"));
            QStringList pecas = limpo.contains(QLatin1Char('\r')) ? limpo.split(QLatin1Char('\r')) : QStringList{limpo};
            const double desconto = Numero(i, "DESCONTO_SUFRAMA");
            for (int k = 0; k < pecas.size(); ++k) {
                // Removes the line feed left by a CR LF pair: "A\r\nB" is split into "A" and "\nB"
                // and prints as "A" and "B". A text that ends in a carriage return yields an empty
                // last piece, which still takes a row.
                const QString peca = SubstituiTexto(pecas[k], QStringLiteral("\n"), QString());
                const bool ultima = k + 1 == pecas.size();
                // The SUFRAMA discount prints beside the last piece only, so a text of several
                // lines shows it once. The carried value is 0, so neither text nor discount
                // changes the amount brought forward.
                corpo.push_back({1, 1, 0, [peca, ultima, desconto](TFormularioNota& p, int linha) {
                                     p.Imp(linha, 11, peca);
                                     if (ultima && desconto != 0) p.Imp(linha, 140, Direita(kValor, desconto, 10));
                                 }});
            }
        } else {
            // A discount lowers what is carried to the next sheet; the seal line carries nothing.
            const bool desconto = i.FieldByName(QStringLiteral("TIPO"))->AsInteger() == 2;
            const QString descricao = Coluna(i, "DESCRICAO").left(50);
            // A discount prints as a positive amount although it is carried as a negative one: a
            // total of 30 prints 30 and carries -30. A zero total leaves the column blank.
            const QString valor = total > 0 ? Direita(kValor, total, 10) : QString();
            corpo.push_back({1, 1, desconto ? -total : 0, [descricao, valor](TFormularioNota& p, int linha) {
                                 p.Imp(linha, 14, descricao);
                                 if (!valor.isEmpty()) p.Imp(linha, 140, valor);
                             }});
        }
    }

    // Collected before any is added to the body, because the blank line ahead of them depends on
    // whether there is at least one.
    std::vector<QString> observacoes;
    saida::AbreObservacoes(f_, chave);
    for (; !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next()) {
        QString resto = TextoEmUmaLinha(Coluna(f_.Q_Observacao, "OBSERVACAO"));
        // Cuts the text into rows of 143 characters without regard to words: 300 characters give
        // rows of 143, 143 and 14. A remainder of blanks ends the loop and takes no row.
        while (!resto.trimmed().isEmpty()) {
            observacoes.push_back(resto.left(143));
            resto.remove(0, 143);
        }
    }
    // The clause prints the freight stored on the note itself, not the one of Q_Frete, which
    // Totais opens later.
    const double frete = Numero(f_.Q_Imprime_Nota, "FRETE");
    // The blank line before the observations is a line of the body too.
    if (!observacoes.empty() || frete > 0) texto(14, QString());
    for (const QString& o : observacoes) texto(14, o);
    if (frete > 0)
        texto(11, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                      rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
    return corpo;
}

// Must follow the body, because the totals belong on the sheet where the body ends. It also
// reopens the parameters, and DadosAdicionais reads PERCENTUAL_BASE from them, so it has to run
// before that method.
void Impressao::Totais(const QVariant& tipoFrete, double chave) {
    const data::Query& n = f_.Q_Imprime_Nota;
    saida::ReabreParametros(f_);
    data::Query& q = f_.Q_Frete;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    q.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    q.Open();
    // The freight box shows zero when the parameter is 0 and Q_Frete has no row of type 1. With
    // the parameter at 0, type 2 prints 0,00 and type 1 the amount; with the parameter at 1 the
    // amount prints for either. Eof is tested first so that an empty result is not read.
    const bool semFrete = f_.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (q.Eof() || q.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() != 1);
    const auto valor = [this, &n](int linha, int coluna, const char* campo) {
        p_.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    valor(52, 19, "BASE_ICMS");
    valor(52, 50, "IMPOSTO_ICMS");
    valor(52, 85, "BASE_ICMS_SUBSTITUICAO");
    valor(52, 115, "IMPOSTO_ICMS_SUBSTITUICAO");
    valor(52, 145, "TOTAL_PRODUTOS");
    p_.Imp(54, 19, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, Numero(n, "FRETE")));
    p_.Imp(54, 50, QStringLiteral("0,00"));
    valor(54, 85, "DESPESAS_ACESSORIAS");
    valor(54, 115, "VALOR_TOTAL_IPI");
    valor(54, 145, "VALOR_TOTAL");
    Texto(58, 3, "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto(58, 99, "TIPO_FRETE");
    Texto(58, 107, "PLACA_VEICULO", QString(), comp12);
    Texto(58, 133, "CGC_TRANSPORTADORA");
    Texto(60, 3, "ENDERECO_TRANSPORTADORA");
    Texto(60, 96, "CIDADE_TRANSPORTADORA");
    Texto(60, 126, "UF_TRANSPORTADORA");
    Texto(60, 133, "INSCRICAO_ESTADUAL_TRANSP");
    // A count of zero leaves the box blank, while the two weights below print even when they are
    // zero.
    if (Numero(n, "QUANTIDADE_VOLUMES") != 0) Texto(62, 11, "QUANTIDADE_VOLUMES");
    Texto(62, 23, "ESPECIE_VOLUMES");
    Texto(62, 55, "MARCA");
    p_.Imp(62, 125, Direita(QStringLiteral("###.00"), Numero(n, "PESO_BRUTO"), 10));
    p_.Imp(62, 149, Direita(QStringLiteral("###.00"), Numero(n, "PESO_LIQUIDO"), 10));
}

// Companies 2, 6 and 9 print a legal name of their own (installation settings); the others their name.
QString Produtor(const data::Dataset& lista) {
    // Company 9 alone is resolved here; the shared function handles the rest.
    if (lista.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != 9) return saida::ProdutorNevasco(lista);
    const QString nome =
        LeConfiguracaoInstalacao("CORVANA_NEVASCO_PRODUTOR9", QStringLiteral("Nevasco"), QStringLiteral("Produtor9"));
    // Without a configured name the company name of the list row is printed, so the line does not
    // lose its producer.
    return nome.isEmpty() ? lista.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString() : nome;
}

void Impressao::DadosAdicionais(double chave) {
    const data::Query& n = f_.Q_Imprime_Nota;
    p_.Imp(65, 3, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
    // The list row under the cursor gives the producer for every note of the run.
    const data::Query& lista = f_.Q_Nota_Fiscal;
    if (!Nulo(lista, "SIF"))
        p_.Imp(66, 3, QStringLiteral("MERCADORIA PRODUZIDA POR ") + Produtor(lista) + QStringLiteral(" SIF ") + Coluna(lista, "SIF"));

    // Grows with the summary so that the two lists do not overlap: three summary rows take 69 to
    // 71 and leave livre at 72, which gives three classifications room on 72 to 74. With no
    // summary row or just one it stays at 70.
    int livre = 70;  // the classifications start on 70 or below the ICMS summary
    if (suframa_) {
        if (!Nulo(n, "SUFRAMA")) p_.Imp(67, 3, QStringLiteral("CADASTRO SUFRAMA Nº ") + Coluna(n, "SUFRAMA"));
    } else if (!Coluna(n, "UF_CLIENTE").isEmpty() &&
               f_.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
        data::Query& r = f_.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
        r.Open();
        const QString mascara = QStringLiteral("#,###,##0.00");
        for (int linha = 69; !r.Eof(); r.Next(), ++linha) {
            p_.Imp(linha, 3, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
            p_.Imp(linha, 12, Direita(mascara, Numero(r, "BASE_CALCULO"), 12));
            p_.Imp(linha, 26, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
            p_.Imp(linha, 46, Direita(mascara, Numero(r, "IMPOSTO_DEBITADO"), 12));
            p_.Imp(linha, 65, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
            livre = std::max(livre, linha + 1);
        }
    }

    // The fiscal classifications, one a line, down to line 74 (the driver is on 75).
    data::Query classes(&Data_Base());
    // The path runs from the note's items through their products to the classification; DISTINCT
    // gives one line to several items that share one.
    for (const char* l : {" SELECT /*PRG#7780*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                          "        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                          "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        classes.SQL().Add(QString::fromLatin1(l));
    classes.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    classes.Open();
    for (int linha = livre; !classes.Eof() && linha <= 74; classes.Next(), ++linha)
        p_.Imp(linha, 3, Coluna(classes, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(classes, "Classificacao_Fiscal"));

    p_.Imp(69, 108, rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial));

    data::Query motorista(&Data_Base());
    for (const char* l : {" SELECT /*PRG#7780*/ R.SEQUENCIAL_ROMANEIO, ", "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ",
                          "   FROM VELDA_VEN.ROMANEIO R, ", "        VELDA_RH.FUNCIONARIO F",
                          "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                          "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "})
        motorista.SQL().Add(QString::fromLatin1(l));
    // A note without a loading list passes null here, which matches no row in SQL, so the driver
    // line is left out.
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    motorista.Open();
    if (!motorista.Eof())
        p_.Imp(75, 2, (QStringLiteral("Motorista: ") + Coluna(motorista, "NOME_MOTORISTA")).left(80));

    // Cut to 60 characters, label included, the name ends by column 99 and stays clear of the
    // total that starts on 108.
    p_.Imp(84, 40, (QStringLiteral("Cliente: ") + Coluna(n, "NOME_CLIENTE")).left(60));
    p_.Imp(84, 108, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")));
}

// The order matters: suframa_ before Corpo, Corpo before the plan, and the first sheet's own parts
// before ImprimeContinuo, which may move on to further sheets.
void Impressao::Nota() {
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    suframa_ = saida::IsentoSuframa(n);

    // The body is planned before anything of the note is placed.
    QVariant tipoFrete;
    const std::vector<formulario::LinhaContinua> corpo = Corpo(chave, tipoFrete);
    // With 30 body lines the first sheet takes 25, and the second takes the brought-forward line
    // on 27 and the other 5 on rows 28 to 32.
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, kCorpo);

    Cabecalho();
    {
        // A component of its own for the note; its text is consumed 80 characters a line from line 19.
        rtl::TExtenso extenso;
        extenso.SetValue(Numero(n, "VALOR_TOTAL"));
        f_.extenso = extenso.Text().toUpper();
        // The text lives in a member of the form and is used up here: 200 characters fill rows 19,
        // 20 and 21. It covers columns 17 to 96, so it can share those rows with the receivables,
        // which start on 107.
        for (int linha = 19; !f_.extenso.trimmed().isEmpty(); ++linha) {
            p_.Imp(linha, 17, LimpaCaracteresEspeciais(f_.extenso.left(80)));
            f_.extenso.remove(0, 80);
        }
    }
    Faturas(chave);

    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 10, QStringLiteral("A TRANSPORTAR....           ") + rtl::FormatFloat(kTransporte, transportado));
        Asteriscos();
    };
    // Repeats the header but not the amount in words or the receivables, so those stay on the
    // first sheet.
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho();
        p_.Imp(kCorpo.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE....           ") + rtl::FormatFloat(kTransporte, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);

    Totais(tipoFrete, chave);
    DadosAdicionais(chave);
}

}  // namespace

void ImprimeNotaSaidaNevascoBorvala(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    // The company of the list row under the cursor decides the form of the whole run.
    data::Query empresa(&Data_Base());
    empresa.SQL().Add(QStringLiteral(" SELECT /*PRG#6197*/ codigo_empresa"));
    empresa.SQL().Add(QStringLiteral("   FROM velda_mat.nota_saida"));
    empresa.SQL().Add(QStringLiteral("  WHERE sequencial_nota_saida = :nota_saida"));
    empresa.ParamByName(QStringLiteral("nota_saida"))->SetValue(f.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    empresa.Open();
    // A note that is not found gives 0, which matches neither plant and so prints on this form.
    const int codigo = empresa.Eof() ? 0 : empresa.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
    empresa.Close();
    if (codigo == 4) {
        ImprimeNotaSaidaNevascoUlvena(endereco);
        // The plant's form has printed by now. Abort raises the silent exception, which leaves
        // this function and keeps the same run from printing again on the layout below.
        rtl::Abort();
    }
    if (codigo == 5) {
        ImprimeNotaSaidaNevascoResqua(endereco);
        rtl::Abort();
    }

    // At eight lines to the inch, 88 rows make a sheet of 11 inches; the stub on row 84 has to
    // stay within it.
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 88;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.numeracao = formulario::TNumeracao::Controlada;
    layout.gravacao = formulario::TGravacao::NotaC;
    // A new Impressao for each call starts with suframa_ false, so nothing is left over from the
    // note before.
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { Impressao(f, p).Nota(); });
}
