/*
 * Prints invoiced notes on a fixed form, a sheet per note. ImprimeNotaSaidaDemanta hands
 * ImprimeLayout a callback, and ImprimeNota then lays out the note on which Q_Imprime_Nota stands.
 * It reads items and observations first and plans their rows, so that a note that does not fit is
 * refused before its header is placed. Cabecalho, Item and Rodape return tables of fields whose
 * conditions and values are worked out from the queries while drawing, so the queries a table
 * reads must be open by then. Below the totals a running row, L, carries the tax texts and the
 * closing lines down the sheet.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDemanta.h"

#include <memory>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using textprint::comp12;
using textprint::comp17;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
constexpr int kPrimeiraLinhaCorpo = 28;
constexpr int kUltimaLinhaCorpo = 42;  // line 43 holds the note's observations

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
int Inteiro(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsInteger();
}
// The text is cut into at most three pieces: 300 characters at width 139 give 139, 139 and 22, and
// what lies beyond three widths is dropped. A text that comes to nothing adds no piece and so
// costs no row in the body plan.
QStringList Pecas(const QString& texto, int largura) {
    const QString linha = TextoEmUmaLinha(texto);
    QStringList pecas;
    for (int k = 0; k < 3; ++k) {
        const QString p = linha.mid(k * largura, largura);
        if (!p.isEmpty()) pecas << p;
    }
    return pecas;
}

// The item row, with the columns the IPI form moves.
std::vector<formulario::Campo> Item(bool ipi) {
    using formulario::Corrente;
    using formulario::TAlinhamento;
    // With ipi the columns from the net weight on move left, the item total from 147 to 127 for
    // instance, which frees 148 and 154 for the rate and value that ItemIpi adds.
    return {
        Corrente(5, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(15, QStringLiteral("DESCRICAO"), QString(), 40),
        Corrente(60, QStringLiteral("CODIGO_NCM"), QString(), 0, 8),
        Corrente(ipi ? 70 : 77, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#,###,###.000"), 0, 12),
        Corrente(ipi ? 86 : 92, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(ipi ? 92 : 97, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(ipi ? 95 : 105, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
        Corrente(ipi ? 103 : 121, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(ipi ? 127 : 147, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10),
        Corrente(ipi ? 142 : 159, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("##0.00")),
    };
}
std::vector<formulario::Campo> ItemIpi() {
    std::vector<formulario::Campo> t = Item(true);
    t.push_back(formulario::Corrente(148, QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("##0.00")));
    t.push_back(formulario::Alinhado(formulario::Corrente(154, QStringLiteral("VALOR_IPI"), QStringLiteral("##0.00")),
                                     formulario::TAlinhamento::AlinhaDireita, 8));
    return t;
}

// The header: number, operation, customer and the fiscal seal.
std::vector<formulario::Campo> Cabecalho(TF_Nota_Faturada& f) {
    using namespace formulario;
    const auto numero = [&f](const data::Dataset&) {
        return NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000"));
    };
    // Used both straight and negated at row 21, column 120, so either the state registration or
    // ISENTO is printed, not both. A TIPO_PESSOA other than J, a blank one included, gives ISENTO.
    const auto juridica = [](const data::Dataset& n) { return Coluna(n, "TIPO_PESSOA") == QLatin1String("J"); };
    return {
        Se(Literal(8, 105, QStringLiteral("XX")),
           [&f](const data::Dataset&) {
               const int tipo = Inteiro(f.Q_Parametros, "IMPRIME_TIPO_NOTA");
               return tipo == 1 || tipo == 3;
           }),
        Calculado(7, 148, numero, expandido),
        Fixo(14, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, comp17),
        Fixo(14, 48, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(17, 5, QStringLiteral("NOME_CLIENTE")),
        Calculado(17, 115,
                  [](const data::Dataset& n) {
                      return MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
                  }),
        Fixo(17, 150, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(19, 5, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(19, 85, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(19, 128, QStringLiteral("CEP_CLIENTE")),
        Fixo(19, 150, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(21, 5, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(21, 70, QStringLiteral("FONE_CLIENTE")),
        Fixo(21, 98, QStringLiteral("UF_CLIENTE")),
        Se(Literal(21, 120, QStringLiteral("ISENTO")), [juridica](const data::Dataset& n) { return !juridica(n); }),
        Se(Fixo(21, 120, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")), juridica),
        Se(Calculado(24, 9,
                     [](const data::Dataset& n) {
                         return QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n, "SELO_FISCAL");
                     }),
           [&f](const data::Dataset&) { return Inteiro(f.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1; }),
        Literal(26, 65, QStringLiteral("NCM")),
    };
}

// Totals and carrier below the body.
std::vector<formulario::Campo> Rodape(TF_Nota_Faturada& f) {
    using namespace formulario;
    // Chooses between two columns, 116 and 120, for the substitution tax and the IPI total; semIpi
    // is its exact opposite, so each of the two values is printed once.
    const auto ipi = [&f](const data::Dataset&) { return Inteiro(f.Q_Parametros, "IMPRIME_IPI_NOTA") == 1; };
    const auto semIpi = [ipi](const data::Dataset& n) { return !ipi(n); };
    // A substitution note shows no own ICMS, except for the SOAP companies.
    const auto semIcms = [](const data::Dataset& n) {
        // A substitution base of 100 outside SOAP turns own base and own tax into 0,00. With a
        // base of 0 the stored ICMS base is printed, and the tax too if DESTACA_ICMS is 1, else
        // 0,00.
        return Numero(n, "BASE_ICMS_SUBSTITUICAO") > 0 &&
               RamoAtividadeEmpresa(Inteiro(n, "CODIGO_EMPRESA")) != QLatin1String("SOAP");
    };
    const auto serosa = [](const data::Dataset& n) { return Inteiro(n, "CATEGORIA_SEROSA") == 1; };
    // Takes the condition by value and copies it into the result, so the returned function does
    // not depend on anything local to Rodape.
    const auto nao = [](std::function<bool(const data::Dataset&)> c) {
        return [c](const data::Dataset& n) { return !c(n); };
    };
    // Several fields come in pairs at one position under opposite conditions. Changing one side
    // alone would print two texts over each other or leave the box empty.
    return {
        Fixo(43, 45, QStringLiteral("OBSERVACOES")),
        Se(Literal(45, 26, QStringLiteral("0,00")), semIcms),
        Se(Fixo(45, 26, QStringLiteral("BASE_ICMS"), kValor), nao(semIcms)),
        Se(Fixo(45, 60, QStringLiteral("IMPOSTO_ICMS"), kValor),
           [semIcms](const data::Dataset& n) { return !semIcms(n) && Inteiro(n, "DESTACA_ICMS") == 1; }),
        Se(Literal(45, 60, QStringLiteral("0,00")),
           [semIcms](const data::Dataset& n) { return semIcms(n) || Inteiro(n, "DESTACA_ICMS") != 1; }),
        Fixo(45, 85, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), kValor),
        Se(Fixo(45, 116, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), kValor), ipi),
        Se(Fixo(45, 120, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), kValor), semIpi),
        Fixo(45, 148, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Se(Fixo(47, 26, QStringLiteral("FRETE"), kValor), serosa),
        Se(Literal(47, 26, QStringLiteral("0,00")), nao(serosa)),
        Literal(47, 60, QStringLiteral("0,00")),
        Fixo(47, 85, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Se(Fixo(47, 116, QStringLiteral("VALOR_TOTAL_IPI"), kValor), ipi),
        Se(Fixo(47, 120, QStringLiteral("VALOR_TOTAL_IPI"), kValor), semIpi),
        Fixo(47, 148, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(50, 9, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(50, 94, QStringLiteral("TIPO_FRETE")),
        Fixo(50, 103, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
        Fixo(50, 138, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(52, 9, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(52, 79, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(52, 124, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(52, 138, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(54, 20, QStringLiteral("QUANTIDADE_VOLUMES")),
        Calculado(54, 34,
                  [](const data::Dataset& n) {
                      return Coluna(n, "ESPECIE_VOLUMES").trimmed().isEmpty() ? QStringLiteral("DIVERSOS")
                                                                               : Coluna(n, "ESPECIE_VOLUMES");
                  }),
        Fixo(54, 130, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        // The weight of the note's items when it has one, else the stored one.
        Calculado(54, 152,
                  [&f](const data::Dataset& n) {
                      // Q_PesoNota must be open for this note before the table is drawn. No row,
                      // or a weight of zero or less, falls back to the note's PESO_LIQUIDO.
                      const double peso = f.Q_PesoNota.Eof() ? 0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO");
                      return rtl::FormatFloat(QStringLiteral("###.000"), peso > 0 ? peso : Numero(n, "PESO_LIQUIDO"));
                  }),
    };
}

void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p) {
    data::Query& n = f.Q_Imprime_Nota;
    // Q_Imprime_Nota stands on the note to print and is not moved here; its key ties the other
    // queries to the same note.
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const int empresa = Inteiro(n, "CODIGO_EMPRESA");
    const data::Query& par = f.Q_Parametros;
    const bool ipi = Inteiro(par, "IMPRIME_IPI_NOTA") == 1;
    const QString ramo = RamoAtividadeEmpresa(empresa);

    // The body is planned before anything of the note is placed: the items from line 28, the discount
    // block on its line (the running line for 10 items), the observations on theirs, each below what the
    // block above it takes; nothing below line 42.
    saida::AbreItens(f, f.Q_Item_Nota_MetodoC, chave);
    data::Query& i = f.Q_Item_Nota;
    int itens = 0;
    // Counted by walking the rows, because the plan needs the number before an item is placed;
    // First then rewinds the query for p.Itens.
    for (i.First(); !i.Eof(); i.Next()) ++itens;
    i.First();
    saida::AbreObservacoes(f, chave);
    QStringList observacoes;
    // The note's own text comes first, in pieces of 150, then the rows of Q_Observacao in pieces
    // of 139; every piece takes one row.
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        observacoes << Pecas(Coluna(n, "OBSERVACOES_CORPO"), 150);
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next()) observacoes << Pecas(Coluna(f.Q_Observacao, "OBSERVACAO"), 139);
    const double descontoPromocional = Numero(n, "DESCONTO_PROMOCIONAL");
    const bool comDesconto = descontoPromocional > 0;
    // With 5 items on rows 28 to 32 the discount asks for row 35 and takes four rows, to 38, and
    // the observations ask for 39. Four pieces then end on row 42; a fifth would make the note too
    // long. A 0 asks for no fixed row.
    const int linhaDesconto = itens == 10 ? 0 : itens < 10 ? 35 : itens <= 12 ? 36 : 37;
    const int linhaObservacoes = itens == 10 ? 0 : itens > 12 ? 41 : 39;
    // The order of the blocks fixes their index in corpo.inicio: 0 is the discount, 1 the
    // observations. Without a discount the first block stays in the list with 0 rows, which keeps
    // the second index valid.
    const formulario::PlanoCorpo corpo = formulario::PlanejaCorpo(
        kPrimeiraLinhaCorpo, itens,
        {{comDesconto ? linhaDesconto : 0, comDesconto ? 4 : 0}, {linhaObservacoes, int(observacoes.size())}},
        kUltimaLinhaCorpo);
    if (!corpo.cabe) saida::RecusaItens(f);

    p.Campos(Cabecalho(f), n);

    // Items, one line each.
    QVariant tipoFrete;
    double totalProdutos = 0;
    // The callback overwrites both variables row by row, so the last item's values remain: the
    // freight type goes into Q_Frete and the product total into the discount block. Without items
    // they stay unset and 0.
    p.Itens(ipi ? ItemIpi() : Item(false), i, kPrimeiraLinhaCorpo, [&tipoFrete, &totalProdutos](const data::Dataset& r) {
        tipoFrete = r.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        totalProdutos = Numero(r, "TOTAL_PRODUTOS");
    });
    i.Last();

    if (comDesconto) {
        // Four rows are used, d to d + 3, the number planned above. A product total of 1000 with a
        // discount of 5 shows 50 as the amount; the last row prints the stored VALOR_TOTAL and is
        // not calculated from the two figures above it.
        const int d = corpo.inicio[0];
        p.Imp(d, 121, QStringLiteral("SUBTOTAL.........: "));
        p.Imp(d, 147, f.RetRec(rtl::FormatFloat(kValor, totalProdutos), 10));
        p.Imp(d + 1, 121, QStringLiteral("DESCONTO (") + rtl::FormatFloat(QStringLiteral("##0.00"), descontoPromocional) +
                              QStringLiteral("%) :"));
        p.Imp(d + 1, 147, f.RetRec(rtl::FormatFloat(kValor, totalProdutos * descontoPromocional / 100), 10));
        p.Imp(d + 2, 147, QStringLiteral("................. "));
        p.Imp(d + 3, 121, QStringLiteral("VALOR TOTAL......: "));
        p.Imp(d + 3, 147, f.RetRec(rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")), 10));
    }
    for (int k = 0; k < observacoes.size(); ++k) p.Imp(corpo.inicio[1] + k, 9, observacoes[k]);

    // The parameters are the note's company's; freight, weights and the company's state for the totals.
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    // Needs the freight type left by the item loop, so this query cannot be opened before the
    // items are printed.
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    f.Q_PesoNota.Close();
    f.Q_PesoNota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_PesoNota.Open();
    data::Query& pe = f.Q_PesquisaEmpresa;
    pe.Close();
    pe.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
    pe.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    pe.Open();

    p.Campos(Rodape(f), n);
    const double frete = Numero(n, "FRETE");
    const bool serosa = Inteiro(n, "CATEGORIA_SEROSA") == 1;

    // Additional data from line 57.
    const double percentualBase = Numero(par, "PERCENTUAL_BASE");
    const bool imprimeFrete = Inteiro(par, "IMPRIME_FRETE_NOTA") == 1;
    const double aliquota = f.Q_Frete.Eof() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");
    int L = corpo.ultima;  // without a block the closing lines follow the observations
    // Zero prints the ICMS summary; above zero the freight-service text is printed, if freight is
    // to be printed at all. In the remaining cases neither block appears and L keeps the end of
    // the body.
    if (percentualBase == 0) {
        p.Imp(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        L = 57;
        data::Query& r = f.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        r.Open();
        // Stored figures are printed when freight is not shown and CATEGORIA_SEROSA is not 1, or
        // when it is 1 and CALCULA_ICMS_SOBRE_FRETE is 0. Otherwise freight is taken out of the
        // row: base 1000 and tax 170 with freight 100 at a rate of 17 print as 900 and 153.
        const bool comoGuardado = (!imprimeFrete && !serosa) || (serosa && Inteiro(n, "CALCULA_ICMS_SOBRE_FRETE") == 0);
        const QString mascara = QStringLiteral("#,###,##0.00");
        for (; !r.Eof(); r.Next()) {
            ++L;
            double base = Numero(r, "BASE_CALCULO"), icms = Numero(r, "IMPOSTO_DEBITADO");
            if (!comoGuardado) {
                base = hostdb::decimal::sub(base, frete);
                icms = hostdb::decimal::sub(icms, aliquota * frete / 100);
            }
            p.Imp(L, 10, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
            p.Imp(L, 19, AlinhaDireita(rtl::FormatFloat(mascara, base), 12));
            p.Imp(L, 32, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
            p.Imp(L, 57, AlinhaDireita(rtl::FormatFloat(mascara, icms), 12));
            p.Imp(L, 74, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA")));
        }
        if (imprimeFrete || serosa) {
            ++L;
            p.Imp(L, 10, QStringLiteral("Base Cálculo FRETE:"));
            p.Imp(L, 30, AlinhaDireita(rtl::FormatFloat(QStringLiteral("##,##0.00"), frete), 9));
            p.Imp(L, 42, QStringLiteral("Valor ICMS Frete:"));
            p.Imp(L, 58, AlinhaDireita(rtl::FormatFloat(QStringLiteral("##,##0.00"), aliquota * frete / 100), 9));
            p.Imp(L, 67, QStringLiteral(" Aliq:"));
            p.Imp(L, 74, rtl::FormatFloat(QStringLiteral("##0.00"), aliquota));
        }
    } else if (percentualBase > 0 && imprimeFrete) {
        const QString mascara = QStringLiteral("#,###,##0.00");
        p.Imp(57, 10, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        p.Imp(58, 10, QStringLiteral("VALOR DA PRESTACAO R$        ") + AlinhaDireita(rtl::FormatFloat(mascara, frete), 12));
        L = 58;
        // These two rows appear only between different states. Freight 1000 with a PERCENTUAL_BASE
        // of 80 and a rate of 12 gives a base of 800 and a tax of 96; without them the text goes
        // on at row 59 instead of 61.
        if (!pe.Eof() && Coluna(pe, "UF_EMPRESA") != Coluna(pe, "UF_NOTA")) {
            const double base = percentualBase * frete / 100;
            p.Imp(59, 10, QStringLiteral("BASE DE CALCULO    R$        ") + AlinhaDireita(rtl::FormatFloat(mascara, base), 12));
            p.Imp(60, 10, QStringLiteral("ICMS A SER RETIDO  R$        ") +
                              AlinhaDireita(rtl::FormatFloat(mascara, aliquota * base / 100), 12));
            L = 60;
        }
        ++L;
        // The printed note's own freight type, read by its key.
        data::Query tipo(&Data_Base());
        tipo.SQL().Add(QStringLiteral("SELECT TIPO_FRETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :seq"));
        tipo.ParamByName(QStringLiteral("seq"))->SetAsFloat(chave);
        tipo.Open();
        // F prints a blank, but L has moved on in both cases, so the closing lines keep their
        // place. A note row that is not found counts as not F.
        const bool fob = !tipo.Eof() && tipo.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString() == QLatin1String("F");
        p.Imp(L, 10,
              fob ? QStringLiteral(" ")
                  : QStringLiteral("RESPONSAVEL PELO ICMS - ") +
                        LeConfiguracaoInstalacao("CORVANA_DEMANTA_RESPONSAVELICMSFRETE", QStringLiteral("Demanta"),
                                                 QStringLiteral("ResponsavelIcmsFrete"))
                            .left(40));
    }

    // Closing lines from the running line.
    {
        // A SUM without matching rows still returns one row, with nulls; the outer condition
        // removes it, so Eof holds for other companies and for notes without such tax. The company
        // is fixed in the SQL itself.
        data::Query icms(&Data_Base());
        for (const char* linha : {"SELECT *", "  FROM(SELECT SUM(base_calculo) base_calculo,",
                                  "              SUM(t.imposto_debitado) imposto_debitado",
                                  "         FROM velda_mat.nota_saida n,", "              velda_fis.tributacao_saida t",
                                  "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida",
                                  "          AND t.codigo_tipo_imposto   = 1", "          AND n.codigo_empresa        = 6",
                                  "          AND n.sequencial_nota_saida = :sequencial_nota_saida",
                                  ")WHERE imposto_debitado > 0"})
            icms.SQL().Add(QString::fromLatin1(linha));
        icms.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        icms.Open();
        if (!icms.Eof()) {
            p.Imp(L + 1, 10, QStringLiteral("BASE ICMS(R$ ") +
                                 rtl::FormatFloat(QStringLiteral("##,###,##0.00"), Numero(icms, "base_calculo")) +
                                 QStringLiteral(")"));
            // L moves only when the line was printed, so no gap is left for other companies.
            ++L;
        }
    }
    if (ramo == QLatin1String("SOAP")) {
        p.Imp(L + 1, 10, QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"));
        p.Imp(L + 2, 10, QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"));
        p.Imp(L + 3, 10, QStringLiteral("DO RICMS."));
        L += 3;
    }
    p.Imp(L + 1, 10, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    // Three texts share this row. The label takes 13 characters from column 10, which leaves ten
    // for the order number before column 33 and two for the region before column 38.
    p.Imp(L + 2, 10, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
    p.Imp(L + 2, 33, QStringLiteral(" - ") + Coluna(n, "SEQUENCIAL_REGIAO_VENDA"));
    p.Imp(L + 2, 38, QStringLiteral(" - ") + formulario::Formata(n.FieldByName(QStringLiteral("DATA_PEDIDO"))->Value(), kData));

    // The stub.
    if (empresa == 60) p.Imp(69, 115, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
    // The same call as in the header, so the number on the stub matches the one at the top.
    p.Imp(68, 107, formulario::NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000")), expandido);
}

}  // namespace

// Takes the address of the screen's pointer, and both levels are dereferenced at once, so neither
// may be null.
void ImprimeNotaSaidaDemanta(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;  // RDprint as the caller set it, the print dialog, one job, NotaC
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { ImprimeNota(f, p); });
}
