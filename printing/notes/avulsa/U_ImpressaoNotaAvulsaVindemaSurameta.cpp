#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaVindemaSurameta.h"

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Extenso.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::TAlinhamento;
using textprint::comp12;
using textprint::negrito;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// 32 body lines on 24-55 of the first form; a further form brings the amount forward on 24 and holds 31.
const formulario::RegraContinua kCorpo{32, 31, 24, 25, 55};
constexpr int kLinhaTransportar = 56;
constexpr int kPrimeiraParcela = 18, kUltimaParcela = 23;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}
Campo Direita(Campo c, int largura) {
    return formulario::Alinhado(std::move(c), TAlinhamento::AlinhaDireita, largura);
}

const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = {
        Literal(3, 107, QStringLiteral("XX")),
        Fixo(9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Calculado(9, 62, [](const data::Dataset& d) { return avulsa::Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
        Fixo(12, 1, QStringLiteral("NOME_CLIENTE")),
        Calculado(12, 112, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d); }),
        Fixo(12, 142, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(14, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(14, 83, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(14, 120, QStringLiteral("CEP_CLIENTE")),
        Fixo(14, 142, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(16, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(16, 72, QStringLiteral("FONE_CLIENTE")),
        Fixo(16, 101, QStringLiteral("UF_CLIENTE")),
        Calculado(16, 107,
                  [](const data::Dataset& d) {
                      return Texto(d, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                           : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
        Fixo(16, 142, QStringLiteral("HORA_SAIDA")),
    };
    return t;
}

const std::vector<Campo>& Item() {
    static const std::vector<Campo> t = {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 8),
        Corrente(66, QStringLiteral("Codigo_Classificacao"), QString(), 5),
        Corrente(73, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(79, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Direita(Corrente(85, QStringLiteral("QUANTIDADE"), QStringLiteral("000#.###")), 8),
        Direita(Corrente(104, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000")), 10),
        Direita(Corrente(136, QStringLiteral("VALOR_TOTAL"), kValor), 10),
        Corrente(150, QStringLiteral("ICMS"), QStringLiteral("#0.0")),
        Corrente(157, QStringLiteral("IPI"), QStringLiteral("#0.0")),
    };
    return t;
}

const std::vector<Campo>& Asteriscos() {
    static const std::vector<Campo> t = [] {
        std::vector<Campo> a;
        const QString oito(8, QLatin1Char('*'));
        for (int linha : {59, 61})
            for (int coluna : {17, 50, 82, 115, 150}) a.push_back(Literal(linha, coluna, oito));
        a.push_back(Literal(64, 3, oito));
        a.push_back(Literal(64, 101, QStringLiteral("*")));
        a.push_back(Literal(64, 107, oito));
        a.push_back(Literal(64, 135, oito));
        a.push_back(Literal(66, 3, oito));
        a.push_back(Literal(66, 76, oito));
        a.push_back(Literal(66, 129, QStringLiteral("**")));
        a.push_back(Literal(66, 135, oito));
        for (int coluna : {5, 27, 125, 150}) a.push_back(Literal(68, coluna, oito));
        return a;
    }();
    return t;
}

const std::vector<Campo>& Rodape() {
    static const std::vector<Campo> t = {
        Fixo(59, 17, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(59, 50, QStringLiteral("IMPOSTO_ICMS"), kValor),
        Fixo(59, 82, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), kValor),
        Fixo(59, 115, QStringLiteral("VALOR_ICMS_SUBSTITUICAO"), kValor),
        Fixo(59, 150, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Calculado(61, 17, [](const data::Dataset& d) { return avulsa::FreteCaixa(d); }),
        Literal(61, 50, QStringLiteral("0,00")),
        Fixo(61, 82, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Fixo(61, 115, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
        Fixo(61, 150, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(64, 3, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(64, 101, QStringLiteral("TIPO_FRETE")),
        Fixo(64, 107, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
        Fixo(64, 135, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(66, 3, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(66, 76, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(66, 129, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(66, 135, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(68, 5, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(68, 27, QStringLiteral("ESPECIE_VOLUMES")),
        Direita(Fixo(68, 123, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")), 10),
        Direita(Fixo(68, 150, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")), 10),
        // Always, uncut: an empty SIF leaves the text ending in " SIF ".
        Calculado(71, 3,
                  [](const data::Dataset& d) {
                      return QStringLiteral("MERCADORIA PRODUZIDA POR ") + Texto(d, "RAZAO_SOCIAL_EMPRESA") +
                             QStringLiteral(" SIF ") + Texto(d, "SIF");
                  }),
        Calculado(83, 35, [](const data::Dataset& d) { return (QStringLiteral("Cliente: ") + Texto(d, "NOME_CLIENTE")).left(60); }),
        Calculado(83, 100,
                  [](const data::Dataset& d) { return QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(d, "VALOR_TOTAL")); }),
    };
    return t;
}

// The text in pieces of `largura`, one a body line, while the trimmed rest is not empty.
QStringList PedacosAteOFim(const QString& texto, int largura) {
    QStringList r;
    for (QString resto = texto; !resto.trimmed().isEmpty(); resto = resto.mid(largura)) r << resto.left(largura);
    return r;
}

formulario::LinhaContinua Linha(int coluna, const QString& texto) {
    return {1, 1, 0, [coluna, texto](formulario::TFormularioNota& p, int l) { p.Imp(l, coluna, texto); }};
}

void ImprimeNota(avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const auto cabecalho = [&] {
        p.Imp(3, 147, rtl::FormatFloat(QStringLiteral("000000"), a.numero), {negrito, comp12});
        p.Imp(83, 147, rtl::FormatFloat(QStringLiteral("000000"), a.numero), comp12);
        p.Campos(Cabecalho(), n);
    };

    // The body lines: each item with the first 45 characters of its description, the further pieces,
    // the body text, the ICMS-group observations and the CIF line.
    std::vector<formulario::LinhaContinua> corpo;
    auto itens = avulsa::AbreItens(a.owner, chave);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        std::vector<std::pair<int, QString>> campos;
        for (const Campo& c : Item()) {
            const QString s = p.Conteudo(c, *itens);
            if (!s.isEmpty()) campos.push_back({c.coluna, s});
        }
        const QStringList pedacos = PedacosAteOFim(TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(*itens, "DESCRICAO"))), 45);
        if (!pedacos.isEmpty()) campos.push_back({10, pedacos.first()});
        corpo.push_back({1, 1, Numero(*itens, "VALOR_TOTAL"), [campos](formulario::TFormularioNota& p, int l) {
                             for (const auto& [coluna, s] : campos) p.Imp(l, coluna, s);
                         }});
        for (int k = 1; k < pedacos.size(); ++k) corpo.push_back(Linha(10, pedacos[k]));
    }
    for (const QString& pedaco : PedacosAteOFim(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), 150)) corpo.push_back(Linha(7, pedaco));
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);
    for (grupo->First(); !grupo->Eof(); grupo->Next())
        for (const QString& pedaco : PedacosAteOFim(TextoEmUmaLinha(Texto(*grupo, "OBSERVACAO")), 145))
            corpo.push_back(Linha(11, pedaco));
    const QString cif = avulsa::LinhaCif(n);
    if (!cif.isEmpty()) corpo.push_back(Linha(11, cif));
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, kCorpo);

    cabecalho();
    {
        rtl::TExtenso extenso;
        extenso.SetValue(Numero(n, "VALOR_TOTAL"));
        int linha = 18;
        for (QString resto = extenso.Text().toUpper(); !resto.trimmed().isEmpty(); resto = resto.mid(80))
            p.Imp(++linha, 17, LimpaCaracteresEspeciais(resto.left(80)));
    }
    // The instalments end on line 23, above the first body line.
    auto parcelas = avulsa::AbreParcelas(a.owner, chave);
    for (int linha = kPrimeiraParcela; !parcelas->Eof() && linha <= kUltimaParcela; parcelas->Next(), ++linha) {
        p.Imp(linha, 107, Texto(*parcelas, "numero_titulo"));
        p.Imp(linha, 130, formulario::Formata(parcelas->FieldByName(QStringLiteral("data_vencimento"))->Value(), kData));
        p.Imp(linha, 149, AlinhaDireita(rtl::FormatFloat(kValor, Numero(*parcelas, "VALOR")), 10));
    }

    formulario::FolhasContinuas folhas;
    folhas.fecha = [&](int, int, double transportado, int) {
        p.Imp(kLinhaTransportar, 10,
              QStringLiteral("A TRANSPORTAR....           ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        p.Campos(Asteriscos(), n);
    };
    folhas.abre = [&](int, int, double transportado) {
        cabecalho();
        p.Imp(kCorpo.linhaSeguintes - 1, 10,
              QStringLiteral("DE TRANSPORTE....           ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
    };
    formulario::ImprimeContinuo(p, plano, corpo, {}, folhas);

    p.Campos(Rodape(), n);
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        int linha = 72;
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_ADICIONAIS")), 70, 2)) p.Imp(linha++, 3, pedaco);
    }
}

}  // namespace

void ImprimeNotaAvulsaVindemaSurameta(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaVindemaSurameta");
    layout.pagina.linhas = 88;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.consulta.nomeSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, ImprimeNota);
}
