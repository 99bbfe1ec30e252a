/*
 * Prints notes that carry both products and services on a form with a separate area for each,
 * spreading a long note over several sheets. One loop places product rows; a break routine, called
 * after them, fills the service area and decides whether the sheet is carried over. A carried
 * sheet gets running totals, struck-out boxes and a new header on the next sheet. Totals, service
 * tax, additional data, tax lines and the NCM list are printed once, after the loop, on the last
 * sheet. Row counters, totals and the unprinted rest of a service text are shared between the loop
 * and the break routine.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Quenol.h"

#include <QtMath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Fixo;
using formulario::Literal;
using formulario::PreencheEsquerda;
using textprint::comp12;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// Counts rows, not products: continuations of a description and the carried-total line use up the
// same allowance.
constexpr int kProdutosPorFolha = 10;
// Description rows of services placed in one pass; the withheld-tax rows are not counted in it.
constexpr int kLinhasServicoPorPasse = 5;
constexpr int kMaximoObservacoes = 20;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}
QString Valor(const data::Dataset& d, const char* coluna, const QString& mascara = kValor) {
    return rtl::FormatFloat(mascara, Numero(d, coluna));
}

// Printed again at the top of each sheet of the note, so it holds only what may repeat; the
// instalments are printed apart, on the first sheet.
const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = {
        Literal(7, 102, QStringLiteral("XX")),
        Fixo(12, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Calculado(12, 58, [](const data::Dataset& d) { return avulsa::Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
        Fixo(15, 12, QStringLiteral("NOME_CLIENTE")),
        Calculado(15, 110, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d); }),
        Fixo(15, 144, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(17, 12, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(17, 86, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(17, 120, QStringLiteral("CEP_CLIENTE")),
        Fixo(17, 144, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(19, 12, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(19, 80, QStringLiteral("FONE_CLIENTE")),
        Fixo(19, 97, QStringLiteral("UF_CLIENTE")),
        Calculado(19, 104,
                  [](const data::Dataset& d) {
                      return Texto(d, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                           : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
    };
    return t;
}

// Belongs to the last sheet alone. Sheets that are carried over get the asterisks below in these
// boxes instead.
const std::vector<Campo>& Rodape() {
    static const std::vector<Campo> t = {
        Fixo(66, 23, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(66, 52, QStringLiteral("IMPOSTO_ICMS"), kValor),
        Literal(66, 83, QStringLiteral("0,00")),
        Literal(66, 111, QStringLiteral("0,00")),
        Fixo(66, 141, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Calculado(68, 23, [](const data::Dataset& d) { return avulsa::FreteCaixa(d); }),
        Literal(68, 52, QStringLiteral("0,00")),
        Fixo(68, 83, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Fixo(68, 111, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
        Fixo(68, 141, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(71, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(71, 93, QStringLiteral("TIPO_FRETE")),
        Fixo(71, 98, QStringLiteral("PLACA_VEICULO")),
        Fixo(71, 130, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(73, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(73, 87, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(73, 114, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(73, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(75, 15, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(75, 30, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(75, 116, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Fixo(75, 141, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
    };
    return t;
}

// A continued sheet: its totals, carrier and volumes struck out.
const std::vector<Campo>& Asteriscos(bool servicos) {
    // The lines and columns are those of the footer table above, so a box moved there has to move
    // here too.
    static const std::vector<Campo> base = [] {
        std::vector<Campo> a;
        const QString dez(10, QLatin1Char('*')), vinte(20, QLatin1Char('*')), dois(2, QLatin1Char('*'));
        for (int linha : {66, 68})
            for (int coluna : {23, 52, 83, 111, 141}) a.push_back(Literal(linha, coluna, dez));
        a.push_back(Literal(71, 12, vinte));
        a.push_back(Literal(71, 93, dois));
        a.push_back(Literal(73, 12, vinte));
        a.push_back(Literal(73, 114, dois));
        return a;
    }();
    // The two extra boxes, on 59 and 62, are those that take the service tax and the service total
    // on the last sheet. It starts as a copy of the plain list, which is therefore built first.
    static const std::vector<Campo> comServicos = [] {
        std::vector<Campo> a = base;
        a.push_back(Literal(59, 144, QStringLiteral("******")));
        a.push_back(Literal(62, 144, QStringLiteral("******")));
        return a;
    }();
    return servicos ? comServicos : base;
}

// The statement must contain the :SEQ_NOTA parameter. The query comes back open and owned by the
// caller, and is freed when the caller's pointer goes out of scope.
std::unique_ptr<data::Query> Consulta(const QString& nome, const QString& sql, double nota) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Gives 0, not 1, for a text that fits in one row: 45 characters give 0, 46 give 2 and 91 give 3.
int Pedacos45(const QString& descricao) {
    return descricao.length() > 45 ? int(qCeil(descricao.length() / 45.0)) : 0;
}

// Queries are opened and counted first, then rewound for printing. After that the main loop and
// the break routine work on the same variables: L and S are the current product and service rows,
// P the product rows used on this sheet, TP, TS and TI the running totals of products, services
// and withheld tax.
void ImprimeNota(avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), a.numero);

    auto produtos = avulsa::AbreItens(a.owner, chave, true, QStringLiteral("P"));
    // Services with unit code '0' come back with quantity and unit price 0 but keep their total.
    // The order by item sequence matters, as a long description is continued from one sheet to the
    // next.
    auto servicos = Consulta(QStringLiteral("Q_Item_Servico"),
                             QStringLiteral("SELECT NS.DESCRICAO,\n"
                                            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
                                            "       NS.VALOR_TOTAL, NS.IRRF\n"
                                            "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS\n"
                                            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                            "   AND NS.TIPO = 'S'\n"
                                            " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"),
                             chave);

    // The observation lines are counted before anything of the note is placed.
    QStringList observacoes = avulsa::Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), 133, 2);
    {
        auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);
        for (grupo->First(); !grupo->Eof(); grupo->Next())
            observacoes << avulsa::Pedacos(TextoEmUmaLinha(Texto(*grupo, "OBSERVACAO")), 133, 3);
    }
    // Twenty pieces are accepted, twenty-one are refused.
    if (observacoes.size() > kMaximoObservacoes) avulsa::Recusa();

    // The note's line budget and service count.
    int B = 0, Q = 0;
    for (produtos->First(); !produtos->Eof(); produtos->Next())
        B += 1 + std::min(Pedacos45(Texto(*produtos, "DESCRICAO")), 4);
    for (servicos->First(); !servicos->Eof(); servicos->Next()) {
        B += Pedacos45(Texto(*servicos, "DESCRICAO"));
        ++Q;
    }
    // Kept apart because Q is counted down while services are printed and no longer tells
    // afterwards whether there were any.
    const bool temServicos = Q > 0;
    // Both queries stand at their end after the counting, and the loop below would see nothing to
    // print without this.
    produtos->First();
    servicos->First();
    // The first sheet starts its products on 30, below the instalments on 26 to 29.
    int L = 30, S = 52, P = 0;
    double TP = 0, TS = 0, TI = 0;
    // The part of the current service's description still to be printed. Empty means that the next
    // row starts a new service.
    QString D;
    bool M = false;  // the sheet is carried over

    const auto cabecalho = [&] {
        p.Imp(5, 100, numero, expandido);
        p.Campos(Cabecalho(), n);
    };

    // Does nothing while products remain and the sheet has rows left. Otherwise it places up to
    // five service rows and then, if anything is left over, closes this sheet and opens the next.
    // It may be called in the middle of a product's description, so the caller must read L again
    // after it.
    const auto verificaQuebraPagina = [&] {
        if (produtos->Eof() || P >= kProdutosPorFolha) {
            int V = 0;
            while (!servicos->Eof() && V < kLinhasServicoPorPasse) {
                // A note with a single service keeps it back until the products are finished, so
                // the service is not placed on an earlier sheet.
                if (!produtos->Eof() && Q == 1) break;
                ++V;
                // Amounts are printed and added to the total only when a service begins. A
                // description carried on from an earlier row or sheet prints its text alone, so it
                // is not added twice.
                if (D.isEmpty()) {
                    TS = hostdb::decimal::add(TS, Numero(*servicos, "VALOR_TOTAL"));
                    p.Imp(S, 8, PreencheEsquerda(Valor(*servicos, "QUANTIDADE", QStringLiteral("00#.###")), 7));
                    p.Imp(S, 108, PreencheEsquerda(Valor(*servicos, "VALOR_UNITARIO"), 9));
                    p.Imp(S, 125, PreencheEsquerda(Valor(*servicos, "VALOR_TOTAL"), 10));
                    D = TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(*servicos, "DESCRICAO")));
                }
                p.Imp(S, 20, D.left(80));
                D = D.mid(80);
                // A description of 200 characters that starts on row 52 prints 80 characters
                // there, 80 on 53 and the last 40 on 54, the third piece in a further turn of the
                // loop.
                if (D.length() >= 2) {
                    if (V == kLinhasServicoPorPasse) {
                        ++S;  // the rest waits for the next pass; the carry line goes below this piece
                        break;
                    }
                    ++S;
                    ++V;
                    p.Imp(S, 20, TiraAcentos(D.left(80)));
                    D = D.mid(80);
                }
                // The withheld tax follows the item's last piece.
                if (D.isEmpty() && Numero(*servicos, "IRRF") > 0) {
                    // The IRRF column is a percentage: a service of 1000 with 2 adds 20 to TI. The
                    // sum runs on over the whole note and is not reset on a new sheet.
                    ++S;
                    TI = hostdb::decimal::add(
                        TI, Numero(*servicos, "VALOR_TOTAL") * Numero(*servicos, "IRRF") / 100);
                    p.Imp(S, 8,
                          QStringLiteral("Imposto de Renda Retido na Fonte ") + Valor(*servicos, "IRRF", QStringLiteral("#0")) +
                              QStringLiteral("% : ") + rtl::FormatFloat(kValor, TI),
                          comp12);
                }
                // The query stays on the same service until its text is used up, so the next turn
                // or sheet can go on with it.
                if (D.isEmpty()) servicos->Next();
                ++S;
                --Q;
            }
            // The sheet is the last one only when products, services and pending text are all used
            // up.
            M = !(produtos->Eof() && servicos->Eof() && D.isEmpty());
        }
        if (!M) return;
        const QString transportar = QStringLiteral("A TRANSPORTAR....    ");
        // Subtotals go on the first free row of each area; an area with nothing added so far gets
        // no such line.
        if (TP > 0) p.Imp(L, 28, transportar + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), TP));
        if (TS > 0) p.Imp(S, 28, transportar + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), TS));
        // Everything for the sheet being closed must be placed before the page change below, the
        // number at the foot included.
        p.Campos(Asteriscos(temServicos), n);
        p.Imp(95, 100, numero, expandido);
        p.Impressora().Novapagina();
        cabecalho();
        p.Imp(19, 114, DataHoraServidor().toString(QStringLiteral("HH:mm:ss")));
        // Further sheets carry no instalments, so products can begin four rows higher than on the
        // first.
        L = 26;
        S = 52;
        P = 0;
        M = false;
        const QString deTransporte = QStringLiteral("DE TRANSPORTE ..... ");
        // The carried total takes row 26 and counts as one of the ten rows, which leaves nine for
        // products on this sheet.
        if (TP > 0) {
            p.Imp(L, 8, deTransporte + rtl::FormatFloat(kValor, TP));
            P = 1;
            ++L;
        }
        if (TS > 0) {
            p.Imp(S, 2, deTransporte + rtl::FormatFloat(kValor, TS));
            ++S;
        }
    };

    cabecalho();
    {
        // Each instalment is a column of three boxes: number on 26, due date on 28 and amount on
        // 29. At most four are placed, on the first sheet.
        auto parcelas = avulsa::AbreParcelas(a.owner, chave);
        const int colunas[] = {59, 85, 113, 139};
        for (int i = 0; i < 4 && !parcelas->Eof(); ++i, parcelas->Next()) {
            p.Imp(26, colunas[i], AlinhaDireita(Texto(*parcelas, "numero_titulo"), 20));
            p.Imp(28, colunas[i], AlinhaDireita(formulario::Formata(parcelas->FieldByName(QStringLiteral("data_vencimento"))->Value(), kData), 20));
            p.Imp(29, colunas[i], AlinhaDireita(Valor(*parcelas, "VALOR"), 20));
        }
    }

    // Each turn prints one product, if there is one left, and then calls the break routine. Once
    // the products are finished, each turn is a further service pass, and the loop ends when both
    // queries are used up.
    while (!produtos->Eof() || !servicos->Eof()) {
        // The budget rule (B above 1, or 1 with at most 12 services left) would stall the last product
        // while more services remain and the sheet has room: it is printed all the same.
        if (!produtos->Eof()) {
            data::Query& i = *produtos;
            // Added before any page break inside this item's description, so the total carried to
            // the next sheet already includes the item.
            TP = hostdb::decimal::add(TP, Numero(i, "VALOR_TOTAL"));
            // An item without a product code leaves the column blank instead of printing a number.
            if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                p.Imp(L, 7, PreencheEsquerda(Valor(i, "CODIGO_PRODUTO", QStringLiteral("#####")), 7));
            const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(i, "DESCRICAO")));
            p.Imp(L, 16, descricao.left(45));
            p.Imp(L, 64, PreencheEsquerda(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7));
            p.Imp(L, 73, Texto(i, "Codigo_Classificacao").left(4));
            p.Imp(L, 78, Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"));
            p.Imp(L, 84, Texto(i, "CODIGO_UNIDADE_MEDIDA").left(3));
            p.Imp(L, 91, PreencheEsquerda(Valor(i, "PESO", QStringLiteral("#####.00")), 6));
            p.Imp(L, 104, PreencheEsquerda(Valor(i, "VALOR_UNITARIO"), 9));
            p.Imp(L, 125, PreencheEsquerda(Valor(i, "VALOR_TOTAL"), 10));
            p.Imp(L, 139, Valor(i, "ICMS", QStringLiteral("#0")));
            p.Imp(L, 144, Valor(i, "IPI", QStringLiteral("#0.0")));
            ++P;
            // Up to three further pieces of 45: a description of 100 characters adds two rows,
            // with characters 45-89 and 90-99.
            for (int k = 1; k <= 3 && descricao.length() > 45 * k; ++k) {
                ++L;
                ++P;
                // Checked before the piece is placed, so the piece follows onto the new sheet.
                // With a product on the ninth row, its second piece brings P to 10, the sheet is
                // changed, and the piece prints on 27 below the carried total.
                verificaQuebraPagina();
                p.Imp(L, 16, descricao.mid(45 * k, 45));
            }
            i.Next();
            ++L;
            --B;
        }
        verificaQuebraPagina();
    }
    // L already stands on the next free row; one more leaves a blank row before the observations.
    ++L;

    for (const QString& pedaco : observacoes) p.Imp(L++, 16, pedaco);

    if (temServicos) {
        // The form has one box for the rate, so the highest rate among the services is taken. An
        // aggregate without grouping returns one row in any case.
        auto iss = Consulta(QStringLiteral("Q_Servico"),
                            QStringLiteral("SELECT SUM(VALOR_TOTAL) valor_total_servico, MAX(ISS) aliquota_iss\n"
                                           "  FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                           " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                           "   AND tipo = 'S'"),
                            chave);
        // The tax amount comes from the note's recorded tax rows and is not worked out from the
        // rate above.
        auto valorIss = Consulta(QStringLiteral("Q_Valor_Iss"),
                                 QStringLiteral("SELECT SUM(NVL(IMPOSTO_DEBITADO, 0)) Valor_ISS\n"
                                                "  FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                                "   AND CODIGO_TIPO_IMPOSTO = 11"),
                                 chave);
        p.Imp(56, 144, PreencheEsquerda(Valor(*iss, "aliquota_iss", QStringLiteral("#0.0")), 10));
        p.Imp(59, 144, PreencheEsquerda(Valor(*valorIss, "Valor_ISS"), 10));
        p.Imp(62, 144, PreencheEsquerda(Valor(*iss, "valor_total_servico"), 10));
    }

    // The loop has ended, so this falls on the last sheet, whose boxes were not struck out.
    p.Campos(Rodape(), n);
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        int linha = 78;
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_ADICIONAIS")), 70, 6))
            p.Imp(linha++, 12, pedaco);
    }

    // The ICMS tax lines under their heading; more than four push the NCM list down.
    int linhaNcm = 85;
    {
        auto tributacao = avulsa::AbreTributacao(a.owner, chave);
        // Without tax rows the heading is left out as well.
        if (!tributacao->Eof()) {
            p.Imp(80, 92, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
            int linha = 81;
            for (; !tributacao->Eof(); tributacao->Next(), ++linha) {
                data::Query& t = *tributacao;
                p.Imp(linha, 93, AlinhaDireita(Texto(t, "CODIGO_NATUREZA_OPERACAO"), 7));
                p.Imp(linha, 97, AlinhaDireita(Valor(t, "BASE_CALCULO", QStringLiteral("#,###,##0.00")), 12));
                p.Imp(linha, 111, AlinhaEsquerda(Texto(t, "OBSERVACAO"), 22));
                p.Imp(linha, 129, AlinhaDireita(Valor(t, "IMPOSTO_DEBITADO", QStringLiteral("#,###,##0.00")), 12));
                p.Imp(linha, 146, Valor(t, "ALIQUOTA", QStringLiteral("##0.00")));
            }
            // Four tax lines fill 81 to 84 and leave the list on 85. With six, the loop ends on 87
            // and the list starts there.
            linhaNcm = std::max(linhaNcm, linha);
        }
    }
    {
        auto ncm = avulsa::AbreNcm(a.owner, chave);
        const int colunas[] = {91, 107, 123, 139};
        // Four entries a line on two lines: entry i = 6 goes to the second line, column 123.
        for (int i = 0; i < 8 && !ncm->Eof(); ++i, ncm->Next())
            p.Imp(linhaNcm + i / 4, colunas[i % 4],
                  Texto(*ncm, "Codigo_Classificacao") + QLatin1Char('-') + Texto(*ncm, "Classificacao_Fiscal"));
    }
}

}  // namespace

// Sets the page and the options of the note query for this form, then leaves the run over the
// selected notes to ImprimeNotasAvulsas, which calls ImprimeNota as its callback.
void ImprimeNotaAvulsaQuenol(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaQuenol");
    layout.pagina.linhas = 100;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.preview = true;
    layout.setup = false;
    layout.dialogo = true;
    layout.previewProprio = true;
    // The header table reads no departure time. On continued sheets the break routine prints the
    // server's time instead.
    layout.consulta.horaSaida = false;
    // The footer table reads no substitution column and prints fixed zeros; a field for one would
    // need this switched on.
    layout.consulta.substituicao = false;
    layout.consulta.empresa = false;
    layout.consulta.orgaoPublico = true;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, ImprimeNota);
}
