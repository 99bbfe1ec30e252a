#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDemanta.h"

#include <memory>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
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
QStringList Pecas(const QString& texto, int largura) {
    const QString linha = TextoEmUmaLinha(texto);
    QStringList pecas;
    for (int k = 0; k < 3; ++k) {
        const QString p = linha.mid(k * largura, largura);
        if (!p.isEmpty()) pecas << p;
    }
    return pecas;
}

// Where the body's blocks go. The items take lines 28 on; the discount block starts on its own line or,
// when an item holds that line, right below the last item; the observations start on their own line or
// below the block (or the items) above them. A body that would pass line 42 does not fit the sheet.
struct Corpo {
    int desconto = 0;     // first line of the discount block; 0: none
    int observacoes = 0;  // first observation line
    int ultima = 0;       // last line the body takes
};

Corpo PlanejaCorpo(int itens, bool comDesconto, int linhasObservacao) {
    Corpo c;
    const int livre = kPrimeiraLinhaCorpo + itens;  // the line after the last item
    int observacoes = itens == 10 ? livre : itens > 12 ? 41 : 39;
    int abaixo = livre;
    if (comDesconto) {
        int l = itens == 10 ? livre : itens < 10 ? 35 : itens <= 12 ? 36 : 37;
        if (l < livre) l = livre;
        c.desconto = l;
        abaixo = l + 4;
        if (itens == 10) observacoes = l + 3;
    }
    c.observacoes = std::max(observacoes, abaixo);
    c.ultima = std::max(abaixo - 1, linhasObservacao > 0 ? c.observacoes + linhasObservacao - 1 : 0);
    return c;
}

void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const int empresa = Inteiro(n, "CODIGO_EMPRESA");
    saida::AbreParametrosNota(f);
    saida::NumeraNota(f);
    const data::Query& par = f.Q_Parametros;
    const bool ipi = Inteiro(par, "IMPRIME_IPI_NOTA") == 1;
    const QString ramo = RamoAtividadeEmpresa(empresa);

    // The body is planned before anything of the note is placed.
    saida::AbreItens(f, f.Q_Item_Nota_MetodoC, chave);
    data::Query& i = f.Q_Item_Nota;
    int itens = 0;
    for (i.First(); !i.Eof(); i.Next()) ++itens;
    i.First();
    saida::AbreObservacoes(f, chave);
    QStringList observacoes;
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        observacoes << Pecas(Coluna(n, "OBSERVACOES_CORPO"), 150);
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next()) observacoes << Pecas(Coluna(f.Q_Observacao, "OBSERVACAO"), 139);
    const double descontoPromocional = Numero(n, "DESCONTO_PROMOCIONAL");
    const Corpo corpo = PlanejaCorpo(itens, descontoPromocional > 0, int(observacoes.size()));
    if (corpo.ultima > kUltimaLinhaCorpo) saida::RecusaItens(f);

    const auto texto = [&p, &n](int linha, int coluna, const char* campo, const QString& mascara = QString(),
                                textprint::TFonte estilo = {}) {
        const QString t = formulario::Formata(n.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!t.isEmpty()) p.Imp(linha, coluna, t, estilo);
    };
    const QString numero = formulario::NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000"));
    const int tipoNota = Inteiro(par, "IMPRIME_TIPO_NOTA");
    if (tipoNota == 1 || tipoNota == 3) p.Imp(8, 105, QStringLiteral("XX"));
    p.Imp(7, 148, numero, expandido);
    p.Imp(14, 5, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(40), comp17);
    texto(14, 48, "CODIGO_NATUREZA_OPERACAO");
    texto(17, 5, "NOME_CLIENTE");
    const QString pessoa = Coluna(n, "TIPO_PESSOA");
    p.Imp(17, 115, formulario::MascaraDocumento(pessoa, Coluna(n, "CGC_CLIENTE")));
    texto(17, 150, "DATA_EMISSAO", kData);
    texto(19, 5, "ENDERECO_CLIENTE");
    texto(19, 85, "BAIRRO_CLIENTE");
    texto(19, 128, "CEP_CLIENTE");
    texto(19, 150, "DATA_SAIDA", kData);
    texto(21, 5, "CIDADE_CLIENTE");
    texto(21, 70, "FONE_CLIENTE");
    texto(21, 98, "UF_CLIENTE");
    if (pessoa != QLatin1String("J"))
        p.Imp(21, 120, QStringLiteral("ISENTO"));
    else
        texto(21, 120, "INSCRICAO_ESTADUAL_CLIENTE");
    if (Inteiro(par, "UTILIZA_SELO_FISCAL") == 1)
        p.Imp(24, 9, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n, "SELO_FISCAL"));
    p.Imp(26, 65, QStringLiteral("NCM"));

    // Items, one line each.
    QVariant tipoFrete;
    int l = kPrimeiraLinhaCorpo;
    double totalProdutos = 0;
    for (i.First(); !i.Eof(); i.Next(), ++l) {
        tipoFrete = i.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        totalProdutos = Numero(i, "TOTAL_PRODUTOS");
        p.Imp(l, 5, f.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
        p.Imp(l, 15, Coluna(i, "DESCRICAO").left(40));
        p.Imp(l, 60, f.RetRec(Coluna(i, "CODIGO_NCM"), 8));
        p.Imp(l, ipi ? 70 : 77, f.RetRec(rtl::FormatFloat(QStringLiteral("#,###,###.000"), Numero(i, "PESO_LIQUIDO")), 12));
        p.Imp(l, ipi ? 86 : 92, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        p.Imp(l, ipi ? 92 : 97, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
        p.Imp(l, ipi ? 95 : 105, f.RetRec(rtl::FormatFloat(QStringLiteral("00#.###"), Numero(i, "QUANTIDADE")), 7));
        p.Imp(l, ipi ? 103 : 121, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "VALOR_UNITARIO")), 10));
        p.Imp(l, ipi ? 127 : 147, f.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
        p.Imp(l, ipi ? 142 : 159, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(i, "ALIQUOTA_ICMS")));
        if (ipi) {
            p.Imp(l, 148, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(i, "ALIQUOTA_IPI")));
            p.Imp(l, 154, AlinhaDireita(rtl::FormatFloat(QStringLiteral("##0.00"), Numero(i, "VALOR_IPI")), 8));
        }
    }
    i.Last();

    if (corpo.desconto > 0) {
        const int d = corpo.desconto;
        p.Imp(d, 121, QStringLiteral("SUBTOTAL.........: "));
        p.Imp(d, 147, f.RetRec(rtl::FormatFloat(kValor, totalProdutos), 10));
        p.Imp(d + 1, 121, QStringLiteral("DESCONTO (") + rtl::FormatFloat(QStringLiteral("##0.00"), descontoPromocional) +
                              QStringLiteral("%) :"));
        p.Imp(d + 1, 147, f.RetRec(rtl::FormatFloat(kValor, totalProdutos * descontoPromocional / 100), 10));
        p.Imp(d + 2, 147, QStringLiteral("................. "));
        p.Imp(d + 3, 121, QStringLiteral("VALOR TOTAL......: "));
        p.Imp(d + 3, 147, f.RetRec(rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL")), 10));
    }
    for (int k = 0; k < observacoes.size(); ++k) p.Imp(corpo.observacoes + k, 9, observacoes[k]);

    // The parameters are the note's company's; freight, weights and the company's state for the totals.
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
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

    const auto valor = [&p, &n](int linha, int coluna, const char* campo) {
        p.Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n, campo)));
    };
    texto(43, 45, "OBSERVACOES");
    const bool semIcms = Numero(n, "BASE_ICMS_SUBSTITUICAO") > 0 && ramo != QLatin1String("SOAP");
    if (semIcms)
        p.Imp(45, 26, QStringLiteral("0,00"));
    else
        valor(45, 26, "BASE_ICMS");
    if (!semIcms && Inteiro(n, "DESTACA_ICMS") == 1)
        valor(45, 60, "IMPOSTO_ICMS");
    else
        p.Imp(45, 60, QStringLiteral("0,00"));
    valor(45, 85, "BASE_ICMS_SUBSTITUICAO");
    valor(45, ipi ? 116 : 120, "IMPOSTO_ICMS_SUBSTITUICAO");
    valor(45, 148, "TOTAL_PRODUTOS");
    const double frete = Numero(n, "FRETE");
    const bool serosa = Inteiro(n, "CATEGORIA_SEROSA") == 1;
    p.Imp(47, 26, serosa ? rtl::FormatFloat(kValor, frete) : QStringLiteral("0,00"));
    p.Imp(47, 60, QStringLiteral("0,00"));
    valor(47, 85, "DESPESAS_ACESSORIAS");
    valor(47, ipi ? 116 : 120, "VALOR_TOTAL_IPI");
    valor(47, 148, "VALOR_TOTAL");
    texto(50, 9, "RAZAO_SOCIAL_TRANSPORTADORA");
    texto(50, 94, "TIPO_FRETE");
    texto(50, 103, "PLACA_VEICULO", QString(), comp12);
    texto(50, 138, "CGC_TRANSPORTADORA");
    texto(52, 9, "ENDERECO_TRANSPORTADORA");
    texto(52, 79, "CIDADE_TRANSPORTADORA");
    texto(52, 124, "UF_TRANSPORTADORA");
    texto(52, 138, "INSCRICAO_ESTADUAL_TRANSP");
    texto(54, 20, "QUANTIDADE_VOLUMES");
    const QString especie = Coluna(n, "ESPECIE_VOLUMES").trimmed();
    p.Imp(54, 34, especie.isEmpty() ? QStringLiteral("DIVERSOS") : Coluna(n, "ESPECIE_VOLUMES"));
    p.Imp(54, 130, rtl::FormatFloat(QStringLiteral("###.000"), Numero(n, "PESO_BRUTO")));
    const double pesoNota = f.Q_PesoNota.Eof() ? 0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO");
    p.Imp(54, 152, rtl::FormatFloat(QStringLiteral("###.000"), pesoNota > 0 ? pesoNota : Numero(n, "PESO_LIQUIDO")));

    // Additional data from line 57.
    const double percentualBase = Numero(par, "PERCENTUAL_BASE");
    const bool imprimeFrete = Inteiro(par, "IMPRIME_FRETE_NOTA") == 1;
    const double aliquota = f.Q_Frete.Eof() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");
    int L = corpo.ultima;  // without a block the closing lines follow the observations
    if (percentualBase == 0) {
        p.Imp(57, 10, QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        L = 57;
        data::Query& r = f.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        r.Open();
        const bool comoGuardado = (!imprimeFrete && !serosa) || (serosa && Inteiro(n, "CALCULA_ICMS_SOBRE_FRETE") == 0);
        const QString mascara = QStringLiteral("#,###,##0.00");
        for (; !r.Eof(); r.Next()) {
            ++L;
            double base = Numero(r, "BASE_CALCULO"), icms = Numero(r, "IMPOSTO_DEBITADO");
            if (!comoGuardado) {
                base -= frete;
                icms -= aliquota * frete / 100;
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
    p.Imp(L + 2, 10, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
    p.Imp(L + 2, 33, QStringLiteral(" - ") + Coluna(n, "SEQUENCIAL_REGIAO_VENDA"));
    p.Imp(L + 2, 38, QStringLiteral(" - ") + formulario::Formata(n.FieldByName(QStringLiteral("DATA_PEDIDO"))->Value(), kData));

    // The stub.
    if (empresa == 60) p.Imp(69, 115, QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"));
    p.Imp(68, 107, numero, expandido);

    saida::AtualizaNotaC(f, f.RDprint);
}

}  // namespace

void ImprimeNotaSaidaDemanta(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    if (!f.PrintDialog1->Execute()) return;
    textprint::TRDprint& rd = f.RDprint;
    saida::TGuardaComponente guarda(rd);
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? textprint::Inativo : textprint::Ativo;
    rd.Abrir();
    saida::AbreNotasChave0(f);
    formulario::TFormularioNota p(rd);
    saida::ImprimeNotasUmTrabalho(f, rd, [&f, &p] { ImprimeNota(f, p); });
}
