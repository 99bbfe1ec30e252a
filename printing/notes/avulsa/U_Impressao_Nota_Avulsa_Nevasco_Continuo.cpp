/*
 * Prints a note of any length on continuous paper, with rows and columns taken largely from a form
 * table. The shared entry point sets the page layout and passes a callback that makes a new
 * Impressao for each note. Nota first builds the body lines, plans their sheets and places the
 * lower blocks in memory, and only then prints: header, amount in words, installments, body,
 * totals, lower blocks and stub. Printing moves forward sheet by sheet, so these steps depend on
 * their order. The body lines are closures that run in that second phase.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Continuo.h"

#include <algorithm>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco.h"

using formulario::LinhaContinua;
using formulario::TFormularioNota;
using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kImposto = QStringLiteral("#,###,##0.00");
const QString kTransporte = QStringLiteral("##,###,##0.00");

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
// Formats first and aligns afterwards: 1234.5 under kValor becomes eight characters, which a width
// of 10 moves two places to the right.
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

using Textos = std::vector<std::pair<int, QString>>;  // column, text of one row

// Prints one note with one form's table. It holds only references, so the table, the note and its
// query must outlive it; the callback below uses it as a temporary.
class Impressao {
  public:
    Impressao(const TFormaNevascoContinua& f, avulsa::TNotaAvulsa& a) : f_(f), a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    void Cabecalho();
    void Asteriscos();
    std::vector<LinhaContinua> Corpo(double chave);
    // A column of 0 or an empty text prints nothing, which lets a table drop a field by giving it
    // column 0. The row is not tested, so an optional row such as linhaExtenso needs its own check
    // at the call.
    void Imp(int linha, int coluna, const QString& texto, textprint::TFonte estilo = {}) {
        if (coluna > 0 && !texto.isEmpty()) p_.Imp(linha, coluna, texto, estilo);
    }

    const TFormaNevascoContinua& f_;
    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    TFormularioNota& p_;
};

// Runs once for every sheet of the note: from Nota for the first, from folhas.abre for each
// further body sheet and from the loop over the extra sheets. Several columns are fixed here and
// not in the table, so changing one moves it on all the forms.
void Impressao::Cabecalho() {
    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), a_.numero);
    Imp(f_.xx.linha, f_.xx.coluna, QStringLiteral("XX"));
    for (const auto& c : f_.numero) Imp(c.linha, c.coluna, numero, comp12);
    // The cut keeps the text clear of the CFOP: 40 characters from column 3 end on 42, and the
    // CFOP stands in 55 on NevascoContinuo.
    Imp(f_.natureza.linha, f_.natureza.coluna, Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(40), f_.estiloNatureza);
    Imp(f_.natureza.linha, f_.colunaCfop, avulsa::Cfop(Coluna(n_, "CODIGO_NATUREZA_OPERACAO")));
    Imp(f_.linhaCliente, 3, Coluna(n_, "NOME_CLIENTE"));
    Imp(f_.linhaCliente, 104, avulsa::DocumentoCliente(n_));
    Imp(f_.linhaCliente, 150, Coluna(n_, "DATA_EMISSAO"));
    Imp(f_.linhaEndereco, 3, Coluna(n_, "ENDERECO_CLIENTE"));
    Imp(f_.linhaEndereco, 90, Coluna(n_, "BAIRRO_CLIENTE"));
    Imp(f_.linhaEndereco, 119, Coluna(n_, "CEP_CLIENTE"));
    Imp(f_.linhaEndereco, 150, Coluna(n_, "DATA_SAIDA"));
    Imp(f_.linhaCidade, 3, Coluna(n_, "CIDADE_CLIENTE"));
    Imp(f_.linhaCidade, 66, Coluna(n_, "FONE_CLIENTE"));
    Imp(f_.linhaCidade, 95, Coluna(n_, "UF_CLIENTE"));
    Imp(f_.linhaCidade, 103, avulsa::nevasco::Inscricao(n_));
    Imp(f_.linhaCidade, 150, Coluna(n_, "HORA_SAIDA"));
}

// Fills the totals, carrier and volume boxes of a sheet that the body goes on from, since the real
// figures come only after the whole body.
void Impressao::Asteriscos() {
    for (const auto& [c, texto] : f_.asteriscos) Imp(c.linha, c.coluna, texto);
}

// The body lines: each item row, each further piece of its description, the body observation pieces, the
// ICMS-group observation pieces and the CIF clause. An item row carries the item's value.
std::vector<LinhaContinua> Impressao::Corpo(double chave) {
    std::vector<LinhaContinua> corpo;
    // Queues a text row with value 0, so it takes up a body row and adds nothing to the carried
    // total. The inner lambda copies the column and the text because it runs from ImprimeContinuo,
    // after Corpo has returned.
    const auto texto = [&corpo](int coluna, const QString& s) {
        corpo.push_back({1, 1, 0, [coluna, s](TFormularioNota& p, int linha) { p.Imp(linha, coluna, s); }});
    };
    // Eleven entries are read by index without a bounds check, so a form's list must have them
    // all, with 0 for a field it does not print.
    const std::vector<int>& c = f_.colunasItem;
    auto itens = avulsa::AbreItens(a_.owner, chave);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // A description of 100 characters gives pieces of 45, 45 and 10: the first goes on the
        // item row and the others take a body row each. A blank description gives no piece;
        // value(0) then returns an empty string and the item row still prints.
        const QStringList pedacos =
            avulsa::nevasco::PedacosNaoBrancos(TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(*itens, "DESCRICAO"))), 45);
        Textos linha = {
            {c[0], formulario::PreencheEsquerda(Coluna(*itens, "CODIGO_PRODUTO"), 8)},
            {c[1], pedacos.value(0)},
            {c[2], Direita(QStringLiteral("00#.###"), Numero(*itens, "QUANTIDADE"), 8)},
            {c[3], Coluna(*itens, "CODIGO_CLASSIFICACAO").left(5)},
            {c[4], Coluna(*itens, "CODIGO_SITUACAO_TRIBUTARIA")},
            {c[5], Coluna(*itens, "CODIGO_UNIDADE_MEDIDA").left(3)},
            {c[6], Direita(QStringLiteral("#####.00"), Numero(*itens, "PESO"), 10)},
            {c[7], Direita(QStringLiteral("###,###,##0.0000"), Numero(*itens, "VALOR_UNITARIO"), 10)},
            {c[8], Direita(kValor, Numero(*itens, "VALOR_TOTAL"), 10)},
            {c[9], rtl::FormatFloat(QStringLiteral("#0.0"), Numero(*itens, "ICMS"))},
            {c[10], rtl::FormatFloat(QStringLiteral("#0.0"), Numero(*itens, "IPI"))},
        };
        // Only this row has the item's value, so a description that runs over several rows, or
        // over a sheet break, counts once in the carried total. The formatted texts are copied
        // into the closure, as the item query has moved on by the time it runs.
        corpo.push_back({1, 1, Numero(*itens, "VALOR_TOTAL"), [linha](TFormularioNota& p, int l) {
                             for (const auto& [coluna, s] : linha)
                                 if (coluna > 0 && !s.isEmpty()) p.Imp(l, coluna, s);
                         }});
        for (int i = 1; i < pedacos.size(); ++i) texto(f_.colunaPedacos, pedacos[i]);
    }
    for (const QString& s : avulsa::nevasco::PedacosNaoBrancos(TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO")), 150)) texto(7, s);
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a_.owner, chave);
    for (grupo->First(); !grupo->Eof(); grupo->Next())
        for (const QString& s : avulsa::nevasco::PedacosNaoBrancos(TextoEmUmaLinha(Coluna(*grupo, "OBSERVACAO")), 145))
            texto(f_.colunaPedacos, s);
    if (f_.clausulaCif) {
        const QString cif = avulsa::LinhaCif(n_);
        // Without this test an empty clause would still take up a body row.
        if (!cif.isEmpty()) texto(11, cif);
    }
    return corpo;
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");

    // The whole note is planned before anything is placed: the body's sheets, then the lower blocks.
    const std::vector<LinhaContinua> corpo = Corpo(chave);
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, f_.corpo);

    // Lower blocks of the last sheet: each starts on its row or below the block it follows and ends on
    // the form's last block row; what does not fit goes on a further sheet from the block's own row.
    struct Baixa {
        // folha 0 is the sheet on which the body ends; 1 and up are the extra sheets after it.
        int folha, linha, coluna;
        QString texto;
    };
    std::vector<Baixa> baixas;
    int folhaExtra = 0;
    // Places a block's rows in `baixas` without printing and returns the last row used, or
    // `depois` when the block is empty. With ten NCM rows from 76 on NevascoContinuo, nine take 76
    // to 84; the tenth passes the limit of 84, raises folhaExtra to 1 and goes back to row 76.
    // folhaExtra is shared and only grows, so the calls must follow the order of the blocks: after
    // one has spilled over, the next starts on that extra sheet.
    const auto grupo = [&](int inicio, int depois, const std::vector<Textos>& linhas) {
        int linha = std::max(inicio, depois + 1);
        int ultima = depois;
        for (const Textos& l : linhas) {
            if (linha > f_.ultimaLinhaBlocos) {
                ++folhaExtra;
                linha = inicio;
            }
            for (const auto& [coluna, texto] : l) baixas.push_back({folhaExtra, linha, coluna, texto});
            ultima = linha++;
        }
        return ultima;
    };
    std::vector<Textos> adicionais;
    if (!n_.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        for (const QString& s : avulsa::Pedacos(TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS")), 70, 2))
            adicionais.push_back({{3, s}});
    std::vector<Textos> tributos;
    {
        auto t = avulsa::AbreTributacao(a_.owner, chave);
        const std::vector<int>& c = f_.colunasTributos;
        for (t->First(); !t->Eof(); t->Next())
            tributos.push_back({{c[0], AlinhaDireita(Coluna(*t, "CODIGO_NATUREZA_OPERACAO"), 7)},
                                {c[1], Direita(kImposto, Numero(*t, "BASE_CALCULO"), 12)},
                                {c[2], AlinhaEsquerda(Coluna(*t, "OBSERVACAO"), 22)},
                                {c[3], Direita(kImposto, Numero(*t, "IMPOSTO_DEBITADO"), 12)},
                                {c[4], rtl::FormatFloat(QStringLiteral("##0.00"), Numero(*t, "ALIQUOTA"))}});
    }
    std::vector<Textos> ncm;
    {
        auto q = avulsa::AbreNcm(a_.owner, chave);
        for (q->First(); !q->Eof(); q->Next()) {
            // Opens a row when there is none or the last one is full; the row's size is then the
            // index of the next free column. With four columns, five entries give a row of four
            // and a row of one. colunasNcm must have at least one column.
            if (ncm.empty() || ncm.back().size() >= f_.colunasNcm.size()) ncm.emplace_back();
            ncm.back().push_back({f_.colunasNcm[ncm.back().size()], avulsa::nevasco::EntradaNcm(*q)});
        }
    }
    const int ultimaAdicional = grupo(f_.linhaAdicional, f_.linhaAdicional - 1, adicionais);
    // With tributosAposAdicionais the tax lines give way to the additional data: if that ends on
    // 71 and linhaTributos is 71, they start on max(71, 72), row 72. Otherwise they start on their
    // own row.
    const int ultimaTributo =
        grupo(f_.linhaTributos, f_.tributosAposAdicionais ? ultimaAdicional : f_.linhaTributos - 1, tributos);
    // On NevascoContinuo four tax lines fill 72 to 75 and the NCM block keeps its row 76; a fifth
    // pushes it to 77.
    grupo(f_.linhaNcm, tributos.empty() ? f_.linhaNcm - 1 : ultimaTributo, ncm);

    Cabecalho();
    // Comes before the body, so the words and the installments stand on the first sheet only.
    // Pieces of 80 from column 17 end on 96, clear of installments that start in column 107 on the
    // same rows.
    if (f_.linhaExtenso > 0) {
        int linha = f_.linhaExtenso;
        for (const QString& s : avulsa::nevasco::PedacosNaoBrancos(avulsa::nevasco::Extenso(n_), 80))
            Imp(linha++, 17, LimpaCaracteresEspeciais(s));
    }
    {
        auto parcelas = avulsa::AbreParcelas(a_.owner, chave);
        const std::vector<int>& c = f_.colunasParcela;
        // Ends with the titles or with the form's last installment row, whichever comes first:
        // rows 21 to 24 on NevascoContinuo take at most four titles.
        for (int linha = f_.primeiraParcela; !parcelas->Eof() && linha <= f_.ultimaParcela; parcelas->Next(), ++linha) {
            Imp(linha, c[0], Coluna(*parcelas, "numero_titulo"));
            Imp(linha, c[1], Coluna(*parcelas, "data_vencimento"));
            Imp(linha, c[2], Direita(kValor, Numero(*parcelas, "VALOR"), 10));
        }
    }

    // The two callbacks only print what closes and opens a sheet; neither starts a page, unlike
    // the loop over the extra sheets, which calls Novapagina itself.
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        // One row below the body: when it ends on 52 the carry line is on 53, still above the
        // totals on 57.
        Imp(ultima + 1, 10, QStringLiteral("A TRANSPORTAR....           ") + rtl::FormatFloat(kTransporte, transportado));
        Asteriscos();
    };
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho();
        // Takes the row just above the later sheets' first body row, 28 when the body starts on
        // 29. That is the row by which a later sheet holds one line less than the first.
        Imp(f_.corpo.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE....           ") + rtl::FormatFloat(kTransporte, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);

    const auto valor = [this](int linha, int coluna, const char* campo) { Imp(linha, coluna, rtl::FormatFloat(kValor, Numero(n_, campo))); };
    const std::vector<int>& t1 = f_.colunasTotais1;
    const std::vector<int>& t2 = f_.colunasTotais2;
    // The body is finished here, so the figures are printed once, on the sheet where it ends. The
    // column lists are read by index: five entries for each totals row, four for each carrier row
    // and for the volumes.
    valor(f_.linhaTotais1, t1[0], "BASE_ICMS");
    valor(f_.linhaTotais1, t1[1], "IMPOSTO_ICMS");
    valor(f_.linhaTotais1, t1[2], "BASE_ICMS_SUBSTITUICAO");
    valor(f_.linhaTotais1, t1[3], "VALOR_ICMS_SUBSTITUICAO");
    valor(f_.linhaTotais1, t1[4], "TOTAL_PRODUTOS");
    Imp(f_.linhaTotais2, t2[0], avulsa::FreteCaixa(n_));
    Imp(f_.linhaTotais2, t2[1], QStringLiteral("0,00"));
    valor(f_.linhaTotais2, t2[2], "DESPESAS_ACESSORIAS");
    valor(f_.linhaTotais2, t2[3], "VALOR_TOTAL_IPI");
    valor(f_.linhaTotais2, t2[4], "VALOR_TOTAL");
    const std::vector<int>& c1 = f_.colunasTransportadora1;
    const std::vector<int>& c2 = f_.colunasTransportadora2;
    Imp(f_.linhaTransportadora1, c1[0], Coluna(n_, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(f_.linhaTransportadora1, c1[1], Coluna(n_, "TIPO_FRETE"));
    Imp(f_.linhaTransportadora1, c1[2], Coluna(n_, "PLACA_VEICULO"), comp12);
    Imp(f_.linhaTransportadora1, c1[3], Coluna(n_, "CGC_TRANSPORTADORA"));
    Imp(f_.linhaTransportadora2, c2[0], Coluna(n_, "ENDERECO_TRANSPORTADORA"));
    Imp(f_.linhaTransportadora2, c2[1], Coluna(n_, "CIDADE_TRANSPORTADORA"));
    Imp(f_.linhaTransportadora2, c2[2], Coluna(n_, "UF_TRANSPORTADORA"));
    Imp(f_.linhaTransportadora2, c2[3], Coluna(n_, "INSCRICAO_ESTADUAL_TRANSP"));
    const std::vector<int>& v = f_.colunasVolumes;
    Imp(f_.linhaVolumes, v[0], Coluna(n_, "QUANTIDADE_VOLUMES"));
    Imp(f_.linhaVolumes, v[1], Coluna(n_, "ESPECIE_VOLUMES"));
    Imp(f_.linhaVolumes, v[2], Direita(QStringLiteral("###.00"), Numero(n_, "PESO_BRUTO"), 10));
    Imp(f_.linhaVolumes, v[3], Direita(QStringLiteral("###.00"), Numero(n_, "PESO_LIQUIDO"), 10));
    Imp(f_.linhaProdutor, 3, avulsa::nevasco::LinhaProdutor(n_, f_.produtor9));

    // Sheet 0 is already open with its header, so only the later ones start a page. `baixas` is
    // gone through once a sheet, which puts out all of a sheet's rows before the next page begins.
    for (int folha = 0; folha <= folhaExtra; ++folha) {
        if (folha > 0) {
            p_.Impressora().Novapagina();
            Cabecalho();
        }
        for (const Baixa& b : baixas)
            if (b.folha == folha) Imp(b.linha, b.coluna, b.texto);
    }
    // After the loop, so that the stub and the repeated number land on the note's final sheet,
    // even when that is an extra one.
    Imp(f_.stubCliente.linha, f_.stubCliente.coluna, (QStringLiteral("Cliente: ") + Coluna(n_, "NOME_CLIENTE")).left(60));
    Imp(f_.stubValor.linha, f_.stubValor.coluna, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n_, "VALOR_TOTAL")));
    if (f_.numeroUltima.linha > 0)
        Imp(f_.numeroUltima.linha, f_.numeroUltima.coluna, rtl::FormatFloat(QStringLiteral("000000"), a_.numero));
}

const TFormaNevascoContinua& Continuo() {
    static const TFormaNevascoContinua t = [] {
        TFormaNevascoContinua f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaNevascoContinuo");
        // 25 body lines on rows 28-52, the carry line on 53; a further sheet brings the total on 28 and holds 24.
        f.corpo = {25, 24, 28, 29, 52};
        f.xx = {3, 103};
        f.numero = {{4, 149}, {85, 149}};
        f.natureza = {10, 3};
        f.colunaCfop = 55;
        f.linhaCliente = 13;
        f.linhaEndereco = 15;
        f.linhaCidade = 17;
        f.linhaExtenso = 20;
        f.primeiraParcela = 21;
        f.ultimaParcela = 24;
        f.colunasParcela = {107, 130, 149};
        f.colunasItem = {2, 14, 61, 71, 79, 89, 100, 120, 140, 153, 157};
        f.colunaPedacos = 14;
        f.linhaTotais1 = 57;
        f.linhaTotais2 = 59;
        f.colunasTotais1 = f.colunasTotais2 = {19, 50, 85, 115, 145};
        f.linhaTransportadora1 = 63;
        f.colunasTransportadora1 = {3, 99, 107, 133};
        f.linhaTransportadora2 = 65;
        f.colunasTransportadora2 = {3, 96, 127, 130};
        f.linhaVolumes = 67;
        f.colunasVolumes = {11, 23, 125, 149};
        f.linhaProdutor = 71;
        // Additional data from column 3, in pieces of 70, ends on column 72, and the tax lines
        // start in 87, so both blocks can begin on row 72 side by side.
        f.linhaAdicional = 72;
        f.linhaTributos = 72;
        f.colunasTributos = {87, 93, 110, 125, 143};
        f.linhaNcm = 76;
        // Rows 76 to 84 hold 36 entries, four a row, before a further sheet is needed.
        f.colunasNcm = {88, 104, 120, 136};
        f.ultimaLinhaBlocos = 84;
        // The stub's row must stay below ultimaLinhaBlocos, or full lower blocks would run into
        // it.
        f.stubCliente = {85, 40};
        f.stubValor = {85, 108};
        const QString a = QStringLiteral("********");
        // The asterisks have positions of their own: a box moved in the column lists must be moved
        // here too, or the carried sheets will fill the old place.
        for (int linha : {57, 59})
            for (int coluna : {19, 50, 85, 115, 145}) f.asteriscos.push_back({{linha, coluna}, a});
        f.asteriscos.insert(f.asteriscos.end(), {{{63, 3}, a}, {{63, 99}, QStringLiteral("*")}, {{63, 107}, a}, {{63, 133}, a},
                                                 {{65, 3}, a}, {{65, 96}, a}, {{65, 126}, QStringLiteral("**")}, {{65, 133}, a},
                                                 {{67, 5}, a}, {{67, 23}, a}, {{67, 128}, a}, {{67, 151}, a}});
        return f;
    }();
    return t;
}

}  // namespace

// `forma` is captured by reference and must live until ImprimeNotasAvulsas returns, which the
// static tables do. The hand-over of plants comes first, before any layout is set up.
void ImprimeNotaAvulsaNevascoContinua(ui::Component* owner, textprint::TRDprint* rd, const TFormaNevascoContinua& forma) {
    avulsa::nevasco::DespachaPlantas(owner, rd);
    avulsa::TLayoutAvulsa layout;
    layout.nome = forma.nome;
    // At eight lines to the inch, 88 lines make a sheet of 11 inches. A table's rows must stay
    // within them; the lowest in use is 85.
    layout.pagina.linhas = 88;
    layout.pagina.colunas = 165;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    // Must stay the same as the field name that Nota reads for the fourth figure of the first
    // totals row.
    layout.consulta.nomeSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [&forma](avulsa::TNotaAvulsa& a) { Impressao(forma, a).Nota(); });
}

void ImprimeNotaAvulsaNevascoContinuo(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaNevascoContinua(owner, rd, Continuo());
}
