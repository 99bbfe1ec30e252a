#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Amblor.h"

#include <algorithm>
#include <tuple>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

using formulario::Alinhado;
using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::Se;
using formulario::TAlinhamento;
using textprint::comp12;

namespace avulsa {
namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kMarca = QStringLiteral("/*PRG#7593*/");
// The rows below the totals that the tax lines and the additional data may take (the NCM rows follow).
constexpr int kLinhaTributos = 54, kUltimaTributos = 58;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}
bool EmKg(const data::Dataset& d) {
    return Texto(d, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
}

const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = {
        Literal(3, 103, QStringLiteral("XX"), comp12),
        Fixo(3, 144, QStringLiteral("NOTA_SAIDA"), QStringLiteral("000000"), 0, 0, comp12),
        Fixo(8, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Calculado(8, 56, [](const data::Dataset& d) { return Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
        Fixo(11, 1, QStringLiteral("NOME_CLIENTE")),
        Calculado(11, 104, [](const data::Dataset& d) { return DocumentoCliente(d, true); }),
        Calculado(11, 146, [](const data::Dataset& d) { return Texto(d, "DATA_EMISSAO"); }),
        Fixo(13, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(13, 80, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(13, 124, QStringLiteral("CEP_CLIENTE")),
        Calculado(13, 146, [](const data::Dataset& d) { return Texto(d, "DATA_SAIDA"); }),
        Fixo(15, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(15, 66, QStringLiteral("FONE_CLIENTE")),
        Fixo(15, 97, QStringLiteral("UF_CLIENTE")),
        Calculado(15, 106,
                  [](const data::Dataset& d) {
                      return Texto(d, "TIPO_PESSOA") == QLatin1String("E")
                                 ? QStringLiteral("ISENTO")
                                 : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
    };
    return t;
}

const std::vector<Campo>& Item() {
    static const std::vector<Campo> t = {
        Corrente(2, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 7),
        Se(Corrente(58, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7), EmKg),
        Corrente(70, QStringLiteral("CODIGO_CLASSIFICACAO"), QString(), 4),
        Corrente(77, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(85, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Se(Corrente(91, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12), EmKg),
        Se(Corrente(94, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
           [](const data::Dataset& d) { return !EmKg(d) && Numero(d, "QUANTIDADE") != 0; }),
        Corrente(106, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000"), 0, 10),
        Corrente(126, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
        Corrente(140, QStringLiteral("ICMS"), QStringLiteral("#0.0")),
        Corrente(146, QStringLiteral("IPI"), QStringLiteral("#0.0")),
        Corrente(150, QStringLiteral("IPI_VALOR"), kValor, 0, 8),
    };
    return t;
}

// The carrier's tax id by its kind; "." or a text without digits as stored.
QString DocumentoTransportadora(const data::Dataset& d) {
    QString doc = Texto(d, "CGC_TRANSPORTADORA");
    const QString tipo = Texto(d, "TIPO_PESSOA_TRANSP");
    if (doc == QLatin1String(".") ||
        !std::any_of(doc.begin(), doc.end(), [](QChar c) { return c.isDigit(); }))
        return doc;
    if (tipo == QLatin1String("J")) return FormataCNPJ(doc);
    if (tipo == QLatin1String("F")) return FormataCPF(doc);
    return doc;
}

const std::vector<Campo>& Rodape() {
    static const std::vector<Campo> t = {
        Fixo(42, 12, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(42, 44, QStringLiteral("IMPOSTO_ICMS"), kValor),
        Literal(42, 80, QStringLiteral("0,00")),
        Literal(42, 110, QStringLiteral("0,00")),
        Fixo(42, 138, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Fixo(44, 12, QStringLiteral("FRETE"), kValor),
        Literal(44, 44, QStringLiteral("0,00")),
        Fixo(44, 80, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Fixo(44, 110, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
        Fixo(44, 138, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(47, 1, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(47, 94, QStringLiteral("TIPO_FRETE")),
        Fixo(47, 102, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
        Calculado(47, 128, DocumentoTransportadora),
        Fixo(49, 1, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(49, 82, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(49, 120, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(49, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(51, 5, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(51, 20, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(51, 116, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Fixo(51, 142, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
    };
    return t;
}

const std::vector<Campo>& Asteriscos() {
    static const std::vector<Campo> t = [] {
        std::vector<Campo> r;
        const std::tuple<int, int, int> casas[] = {
            {42, 12, 6},  {42, 44, 6},  {42, 80, 6},  {42, 110, 6}, {42, 138, 6}, {44, 12, 6},
            {44, 44, 6},  {44, 80, 6},  {44, 110, 6}, {44, 138, 6}, {47, 2, 16},  {47, 94, 2},
            {47, 102, 8}, {47, 128, 8}, {49, 2, 16},  {49, 82, 16}, {49, 120, 3}, {49, 128, 9},
            {51, 5, 3},   {51, 20, 5},  {51, 116, 7}, {51, 142, 7}};
        for (const auto& [l, c, n] : casas) r.push_back(Literal(l, c, QString(n, QLatin1Char('*'))));
        return r;
    }();
    return t;
}

const std::vector<Campo>& Canhoto() {
    static const std::vector<Campo> t = {
        Fixo(63, 40, QStringLiteral("NOME_CLIENTE"), QString(), 60),
        Calculado(63, 105,
                  [](const data::Dataset& d) {
                      return QStringLiteral("Valor Total: ") +
                             rtl::FormatFloat(kValor, Numero(d, "VALOR_TOTAL"));
                  }),
        Fixo(63, 144, QStringLiteral("NOTA_SAIDA"), QStringLiteral("000000"), 0, 0, textprint::expandido),
    };
    return t;
}

// The items, then the body observation in three pieces of 130.
std::unique_ptr<data::Query> AbreItensAmblor(double nota) {
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    const QString vazio = QStringLiteral(
        "NULL CODIGO_PRODUTO, NULL DESCRICAO, 0 QUANTIDADE, 0 PESO, 0 VALOR_UNITARIO, 0 VALOR_TOTAL, 0 INSS, "
        "0 IRRF,\n"
        "       0 IPI, 0 IPI_VALOR, 0 ICMS, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA,\n"
        "       NULL CODIGO_CLASSIFICACAO, NULL CLASSIFICACAO_FISCAL,\n");
    const auto parte = [&vazio](int inicio, const QString& condicao) {
        return QStringLiteral(" UNION ALL\n SELECT ") + vazio +
               QStringLiteral(
                   "       SUBSTR(NOTA_SAIDA.OBSERVACOES_CORPO,%1,130) OBSERVACOES_CORPO, \n"
                   "       NULL SEQUENCIAL_ITEM_NOTA_SERVICO\n"
                   "  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
                   " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                   "   AND %2\n")
                   .arg(inicio)
                   .arg(condicao);
    };
    q->SQL().SetText(
        QStringLiteral("SELECT /*PRG#7593*/ TMP.* FROM (\n"
                       " SELECT NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
                       "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
                       "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 "
                       "END) VALOR_UNITARIO,\n"
                       "       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, "
                       "NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
                       "       NS.CODIGO_UNIDADE_MEDIDA, CF.Codigo_Classificacao CODIGO_CLASSIFICACAO,\n"
                       "       P.Classificacao_Fiscal CLASSIFICACAO_FISCAL, NULL OBSERVACOES_CORPO, "
                       "NS.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
                       "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS\n"
                       "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                       "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
                       "P.ID_CLASSIFICACAO_FISCAL\n"
                       " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n") +
        parte(1, QStringLiteral("NOTA_SAIDA.OBSERVACOES_CORPO IS NOT NULL")) +
        parte(131, QStringLiteral("LENGTH(NOTA_SAIDA.OBSERVACOES_CORPO) > 130")) +
        parte(261, QStringLiteral("LENGTH(NOTA_SAIDA.OBSERVACOES_CORPO) > 260")) +
        // The observation pieces have no key: they come after the items.
        QStringLiteral(") TMP ORDER BY NVL2(TMP.SEQUENCIAL_ITEM_NOTA_SERVICO, 0, 1), "
                       "TMP.SEQUENCIAL_ITEM_NOTA_SERVICO   "));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

struct Colocado {
    int coluna;
    QString texto;
};

class Impressao {
  public:
    explicit Impressao(TNotaAvulsa& a) : a_(a), p_(a.p) {}
    void Nota();

  private:
    void CabecalhoFolha() { p_.Campos(Cabecalho(), a_.nota); }
    std::vector<formulario::LinhaContinua> Corpo(double chave);

    TNotaAvulsa& a_;
    formulario::TFormularioNota& p_;
};

// Every row of the note before anything is placed: an item its row and each further 40-character piece
// of its description; a piece of the body observation one row for each of its lines (a carriage return
// ends a line, line feeds are left out).
std::vector<formulario::LinhaContinua> Impressao::Corpo(double chave) {
    std::vector<formulario::LinhaContinua> corpo;
    auto itens = AbreItensAmblor(chave);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            const data::Field* obs = itens->FieldByName(QStringLiteral("OBSERVACOES_CORPO"));
            if (obs->IsNull()) continue;
            QStringList linhas = obs->AsString().remove(QLatin1Char('\n')).split(QLatin1Char('\r'));
            if (linhas.back().isEmpty()) linhas.removeLast();
            for (const QString& l : linhas)
                corpo.push_back({1, 1, 0, [l](formulario::TFormularioNota& p, int linha) {
                                     if (!l.isEmpty()) p.Imp(linha, 1, l);
                                 }});
            continue;
        }
        std::vector<Colocado> linha;
        for (const Campo& c : Item()) {
            const QString s = p_.Conteudo(c, *itens);
            if (!s.isEmpty()) linha.push_back({c.coluna, s});
        }
        const QString descricao =
            TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(*itens, "DESCRICAO"))).left(200);
        if (!descricao.isEmpty()) linha.push_back({14, descricao.left(40)});
        corpo.push_back({1, 1, Numero(*itens, "VALOR_TOTAL"), [linha](formulario::TFormularioNota& p, int l) {
                             for (const Colocado& c : linha) p.Imp(l, c.coluna, c.texto);
                         }});
        for (int k = 1; k <= 4 && descricao.size() > 40 * k; ++k) {
            const QString pedaco = descricao.mid(40 * k, 40);
            corpo.push_back(
                {1, 1, 0, [pedaco](formulario::TFormularioNota& p, int l) { p.Imp(l, 14, pedaco); }});
        }
    }
    return corpo;
}

void Impressao::Nota() {
    data::Query& n = a_.nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const std::vector<formulario::LinhaContinua> corpo = Corpo(chave);

    // The ICMS-group observations close the body on rows 37-41, in pieces of 152.
    std::vector<formulario::LinhaContinua> observacoes;
    {
        auto q = AbreObservacoesGrupoIcms(a_.owner, chave, kMarca);
        for (q->First(); !q->Eof(); q->Next())
            for (const QString& pedaco : Pedacos(TextoEmUmaLinha(Texto(*q, "OBSERVACAO")), 152, 3))
                observacoes.push_back(
                    {0, 1, 0, [pedaco](formulario::TFormularioNota& p, int l) { p.Imp(l, 1, pedaco); }});
    }
    // 17 rows on 19-35; a later sheet brings the amount forward on 19 and holds 16 on 20-35.
    const formulario::RegraContinua regra{17, 16, 19, 20, 35, 37, 41, 1, true};
    const formulario::PlanoContinuo plano =
        formulario::PlanejaContinuo(corpo, int(observacoes.size()), regra);

    // The tax lines (heading and rows) and the additional data on the rows after them, from row 54 to 58.
    std::vector<std::function<void(int)>> baixo;
    {
        auto t = AbreTributacao(a_.owner, chave, kMarca);
        if (!t->Eof()) {
            baixo.push_back([this](int l) {
                p_.Imp(
                    l, 2,
                    QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
            });
            for (t->First(); !t->Eof(); t->Next()) {
                const QString natureza = AlinhaDireita(Texto(*t, "CODIGO_NATUREZA_OPERACAO"), 7);
                const QString base = AlinhaDireita(
                    rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(*t, "BASE_CALCULO")), 12);
                const QString obs = AlinhaEsquerda(Texto(*t, "OBSERVACAO"), 22);
                const QString imposto = AlinhaDireita(
                    rtl::FormatFloat(QStringLiteral("#,###,##0.00"), Numero(*t, "IMPOSTO_DEBITADO")), 12);
                const QString aliquota = rtl::FormatFloat(QStringLiteral("##0.00"), Numero(*t, "ALIQUOTA"));
                baixo.push_back([=, this](int l) {
                    p_.Imp(l, 2, natureza);
                    p_.Imp(l, 11, base);
                    p_.Imp(l, 24, obs);
                    p_.Imp(l, 49, imposto);
                    p_.Imp(l, 66, aliquota);
                });
            }
        }
    }
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        const QString adicionais =
            TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(n, "OBSERVACOES_ADICIONAIS")));
        const QStringList pedacos =
            adicionais.size() <= 78 ? QStringList{adicionais} : Pedacos(adicionais, 79, 5);
        for (const QString& pedaco : pedacos)
            baixo.push_back([this, pedaco](int l) { p_.Imp(l, 1, pedaco); });
    }

    const auto canhoto = [this] { p_.Campos(Canhoto(), a_.nota); };
    CabecalhoFolha();
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this, &canhoto](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 28,
               QStringLiteral("A TRANSPORTAR....    ") +
                   rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        p_.Campos(Asteriscos(), a_.nota);
        canhoto();
    };
    folhas.abre = [this](int, int, double transportado) {
        CabecalhoFolha();
        if (transportado > 0)
            p_.Imp(19, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, observacoes, folhas);

    // What does not fit above the NCM rows goes on a further sheet; the totals are on the last one.
    const int porFolha = kUltimaTributos - kLinhaTributos + 1;
    const size_t folhasBaixo = baixo.empty() ? 1 : (baixo.size() + porFolha - 1) / porFolha;
    for (size_t f = 0; f < folhasBaixo; ++f) {
        if (f > 0) {
            p_.Impressora().Novapagina();
            CabecalhoFolha();
        }
        for (size_t k = f * porFolha; k < baixo.size() && k < (f + 1) * porFolha; ++k)
            baixo[k](kLinhaTributos + int(k - f * porFolha));
        if (f + 1 < folhasBaixo) {
            p_.Campos(Asteriscos(), n);
            canhoto();
        }
    }
    p_.Campos(Rodape(), n);
    auto ncm = AbreNcm(a_.owner, chave, kMarca);
    int par = 0;
    for (ncm->First(); !ncm->Eof() && par < 8; ncm->Next(), ++par) {
        static const int colunas[] = {1, 18, 34, 50};
        p_.Imp(59 + par / 4, colunas[par % 4],
               Texto(*ncm, "Codigo_Classificacao") + QLatin1Char('-') + Texto(*ncm, "Classificacao_Fiscal"));
    }
    canhoto();
}

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaAmblor(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaAmblor");
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.dialogo = true;
    layout.setup = true;
    layout.consulta.marca = QStringLiteral("/*PRG#7593*/");
    layout.consulta.tipoPessoaTransp = true;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Guardada;
    layout.marcaBloco = QStringLiteral("/*PRG#7593*/");
    avulsa::ImprimeNotasAvulsas(owner, rd, layout,
                                [](avulsa::TNotaAvulsa& a) { avulsa::Impressao(a).Nota(); });
}
