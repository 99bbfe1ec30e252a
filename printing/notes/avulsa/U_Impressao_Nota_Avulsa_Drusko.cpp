/*
 * Prints stand-alone notes on a form with separate areas for products and services. For each note,
 * Nota opens one query per area, collects the observations as ready-cut pieces and gives
 * TAreasNota the rows, the columns and the callbacks that draw an item or close and open a sheet.
 * After the areas have been walked through, the observations continue from the row reached there,
 * on further sheets if needed. The totals, the additional data and the stub come last, so they
 * fall on the final sheet.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Drusko.h"

#include <algorithm>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Fenwal.h"
#include "printing/notes/formulario/U_FormularioNota.h"

namespace {

using formulario::PreencheEsquerda;

const QString kValor = QStringLiteral("###,###,##0.00");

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

// The products ('I' rows), then one empty row per ICMS-group observation of the note.
std::unique_ptr<data::Query> AbreProdutos(double chave) {
    // Ownership goes to the caller, which has to keep the query alive while the areas read from
    // it.
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Produtos"));
    // ORDEM sorts the second half behind the products, and its null TIPO is what the especial test
    // in Nota recognises. The LEFT JOINs keep an item whose product or tax classification is
    // absent, with the classification null. Both halves use :SEQ_NOTA, which is set once by name.
    q->SQL().SetText(QStringLiteral(
        "SELECT V.* FROM (\n"
        "SELECT 1 ORDEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO SEQUENCIA, 'I' TIPO, I.CODIGO_PRODUTO, I.DESCRICAO,\n"
        "       I.VALOR_TOTAL, I.ICMS, I.PESO, I.IRRF, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA,\n"
        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.QUANTIDADE) QUANTIDADE,\n"
        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.VALOR_UNITARIO) VALOR_UNITARIO,\n"
        "       CF.CODIGO_CLASSIFICACAO\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "   AND I.TIPO = 'P'\n"
        "UNION ALL\n"
        "SELECT DISTINCT 2, 0, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, 0, 0, NULL\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO ITEM, VELDA_VEN.PRODUTO PRODUTO, VELDA_VEN.ITEM_GRUPO_ICMS ITEM_GRUPO_ICMS,\n"
        "       VELDA_MAT.NOTA_SAIDA NOTA_SAIDA, VELDA_FIN.CLIENTE CLIENTE, VELDA_MAT.ESTADO ESTADO\n"
        " WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND PRODUTO.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "   AND ESTADO.UF = CLIENTE.UF\n"
        "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
        "   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM.CODIGO_SITUACAO_TRIBUTARIA\n"
        "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL\n"
        " GROUP BY ITEM_GRUPO_ICMS.OBSERVACAO) V\n"
        " ORDER BY V.ORDEM, V.SEQUENCIA"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q->Open();
    return q;
}

// Services are the rows of the same item table with TIPO 'S', where the products have 'P'. The
// constant 'I' gives them the same mark as a product line in the result.
std::unique_ptr<data::Query> AbreServicos(double chave) {
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Servicos"));
    q->SQL().SetText(QStringLiteral("SELECT 'I' TIPO, I.DESCRICAO, I.VALOR_TOTAL, I.IRRF\n"
                                    "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
                                    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                    "   AND I.TIPO = 'S'\n"
                                    " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q->Open();
    return q;
}

// Draws a single note through references to the caller's objects, so it must not outlive them.
// Nota sets numero_ before it calls the header or the stub, which both print it.
class Impressao {
  public:
    explicit Impressao(avulsa::TNotaAvulsa& a) : a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    // Takes the finished text, not a column name, so callers can shorten or mask it first; empty
    // text places nothing.
    void Texto(int linha, int coluna, const QString& s) {
        if (!s.isEmpty()) p_.Imp(linha, coluna, s);
    }
    void Cabecalho();
    void Fatura(double chave);
    void Item(const data::Dataset& i, int linha);
    void Asteriscos();
    void Canhoto();
    void Totais(double chave);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    QString numero_;
};

// Used by Nota for the first sheet and by forma.abreFolha for further ones, so it holds only what
// is to be repeated on each sheet.
void Impressao::Cabecalho() {
    p_.Imp(4, 110, QStringLiteral("XX"));
    p_.Imp(4, 155, numero_);
    Texto(11, 2, Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    Texto(11, 62, avulsa::Cfop(Coluna(n_, "CODIGO_NATUREZA_OPERACAO")));
    Texto(15, 2, Coluna(n_, "NOME_CLIENTE"));
    Texto(15, 110, avulsa::DocumentoCliente(n_));
    Texto(15, 151, Coluna(n_, "DATA_EMISSAO"));
    Texto(17, 2, Coluna(n_, "ENDERECO_CLIENTE"));
    Texto(17, 90, Coluna(n_, "BAIRRO_CLIENTE"));
    Texto(17, 130, Coluna(n_, "CEP_CLIENTE"));
    Texto(17, 151, Coluna(n_, "DATA_SAIDA"));
    Texto(20, 2, Coluna(n_, "CIDADE_CLIENTE"));
    Texto(20, 75, Coluna(n_, "FONE_CLIENTE"));
    Texto(20, 103, Coluna(n_, "UF_CLIENTE"));
    // TIPO_PESSOA E prints ISENTO even when a registration is stored.
    Texto(20, 115, Coluna(n_, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                   : Coluna(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
}

// Two titles to a row from row 25, with no row limit.
void Impressao::Fatura(double chave) {
    auto t = avulsa::AbreParcelas(a_.owner, chave);
    static const int kData[] = {90, 149};
    static const int kValorColuna[] = {52, 120};
    int linha = 25, k = 0;
    for (; !t->Eof(); t->Next()) {
        // The move to the next row happens before the third title is written, not after the
        // second. Three titles thus stand on row 25 at 52 and 120 and on row 26 at 52, each with
        // its due date to the right of the amount. Twelve titles fill rows 25 to 30, just above
        // the first product row.
        if (k == 2) {
            k = 0;
            ++linha;
        }
        Texto(linha, kData[k], Coluna(*t, "data_vencimento"));
        p_.Imp(linha, kValorColuna[k], AlinhaDireita(Valor(*t, "VALOR"), 10));
        ++k;
    }
}

// Draws the cells of one product line on the row chosen by the areas. The description is not among
// them; its column is passed separately in forma.colunaDescricao.
void Impressao::Item(const data::Dataset& i, int linha) {
    // Without this test an item that has no product code would get a formatted number in the code
    // column.
    if (!Nulo(i, "CODIGO_PRODUTO"))
        p_.Imp(linha, 1, PreencheEsquerda(Valor(i, "CODIGO_PRODUTO", QStringLiteral("#####")), 5));
    p_.Imp(linha, 69, PreencheEsquerda(Valor(i, "PESO", QStringLiteral("##,###.000")), 12));
    Texto(linha, 87, Coluna(i, "CODIGO_CLASSIFICACAO").left(4));
    Texto(linha, 93, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    Texto(linha, 100, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
    p_.Imp(linha, 103, PreencheEsquerda(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7));
    p_.Imp(linha, 122, PreencheEsquerda(Valor(i, "VALOR_UNITARIO"), 9));
    p_.Imp(linha, 145, PreencheEsquerda(Valor(i, "VALOR_TOTAL"), 10));
    p_.Imp(linha, 160, Valor(i, "ICMS", QStringLiteral("#0")));
}

// Fills the totals and carrier boxes of a sheet that is continued, on rows 60, 63, 67, 69 and 72,
// where Totais writes on the last sheet. Rows moved in one method have to be moved in the other.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int n) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), n)); };
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145}) a(linha, coluna, 10);
    a(67, 3, 20);
    p_.Imp(67, 89, QStringLiteral("**"));
    a(67, 105, 10);
    p_.Imp(67, 124, QStringLiteral("**"));
    a(67, 135, 10);
    a(69, 3, 20);
    a(69, 75, 20);
    p_.Imp(69, 124, QStringLiteral("**"));
    a(69, 135, 10);
    p_.Imp(72, 3, QStringLiteral("**"));
    for (int coluna : {30, 45, 75, 105, 150}) a(72, coluna, 10);
}

// Called from forma.fechaFolha for a sheet that is left and at the end of Nota for the last one,
// so continued sheets carry the stub too.
void Impressao::Canhoto() {
    Texto(90, 80, Coluna(n_, "NOME_FANTAZIA"));
    Texto(90, 132, Coluna(n_, "PLACA_VEICULO"));
    p_.Imp(90, 151, numero_);
}

// Prints the figures once, after the last observation, because only then is the current sheet
// known to be the final one.
void Impressao::Totais(double chave) {
    // Pads amounts on the left to 10 characters so that they line up at the right edge of a box.
    const auto caixa = [this](int linha, int coluna, const QString& s) { p_.Imp(linha, coluna, PreencheEsquerda(s, 10)); };
    data::Query produtos(&Data_Base(), QStringLiteral("Q_Total_Produto"));
    // The products' total is summed from the items so that service lines stay out of it. An
    // aggregate without GROUP BY returns one row in any case and NVL turns an empty sum into 0, so
    // the value is read without an Eof test.
    produtos.SQL().SetText(QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL_PRODUTO FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                          " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'P'"));
    produtos.ParamByName(QStringLiteral("Sequencial"))->SetAsFloat(chave);
    produtos.Open();
    caixa(60, 3, Valor(n_, "BASE_ICMS"));
    caixa(60, 40, Valor(n_, "IMPOSTO_ICMS"));
    caixa(60, 145, Valor(produtos, "VALOR_TOTAL_PRODUTO"));
    caixa(63, 3, Valor(n_, "FRETE"));
    caixa(63, 60, Valor(n_, "DESPESAS_ACESSORIAS"));
    caixa(63, 110, Valor(n_, "VALOR_TOTAL_IPI"));
    caixa(63, 145, Valor(n_, "VALOR_TOTAL"));
    Texto(67, 2, Coluna(n_, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Texto(67, 89, Coluna(n_, "TIPO_FRETE"));
    Texto(67, 105, Coluna(n_, "PLACA_VEICULO"));
    Texto(67, 135, areas::DocumentoTransportadora(n_));
    Texto(69, 2, Coluna(n_, "ENDERECO_TRANSPORTADORA"));
    Texto(69, 75, Coluna(n_, "CIDADE_TRANSPORTADORA"));
    Texto(69, 124, Coluna(n_, "UF_TRANSPORTADORA"));
    Texto(69, 135, Coluna(n_, "INSCRICAO_ESTADUAL_TRANSP"));
    Texto(72, 6, Coluna(n_, "QUANTIDADE_VOLUMES"));
    Texto(72, 30, Coluna(n_, "ESPECIE_VOLUMES"));
    Texto(72, 50, Coluna(n_, "MARCA"));
    caixa(72, 90, Valor(n_, "PESO_BRUTO", QStringLiteral("###.00")));
    caixa(72, 150, Valor(n_, "PESO_LIQUIDO", QStringLiteral("###.00")));
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    // Pads the number with zeros to six digits, 123 becoming 000123.
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), a_.numero);
    auto produtos = AbreProdutos(chave);
    auto servicos = AbreServicos(chave);
    // The observations after the items: the body's in pieces of 150, each ICMS group's in pieces of 145.
    QStringList observacoes;
    const auto pedacos = [&observacoes](const QString& texto, int largura) {
        // Stops as soon as the rest is blank, so empty text adds no row and trailing blanks make
        // no empty piece. With a width of 150, a text of 320 characters gives pieces of 150, 150
        // and 20.
        for (int i = 0; i < texto.size() && !texto.mid(i).trimmed().isEmpty(); i += largura)
            observacoes << texto.mid(i, largura);
    };
    pedacos(TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO")), 150);
    auto grupos = avulsa::AbreObservacoesGrupoIcms(a_.owner, chave);
    for (; !grupos->Eof(); grupos->Next()) pedacos(TextoEmUmaLinha(Coluna(*grupos, "OBSERVACAO")), 145);

    areas::TFormaAreas forma;
    // The products start on 31 and the services on 45. The observation loop below uses 44 as the
    // last free row above the services, so the two numbers have to change together.
    forma.linhaProdutos = 31;
    forma.linhaServicos = 45;
    forma.colunaDescricao = 11;
    forma.item = [this](formulario::TFormularioNota&, const data::Dataset& i, int linha) { Item(i, linha); };
    // A null TIPO reads as text other than 'I', which marks the rows from the second half of
    // AbreProdutos as special.
    forma.especial = [](const data::Dataset& i) { return Coluna(i, "TIPO") != QLatin1String("I"); };
    // A sheet that is left gets asterisks in place of totals, and its stub, before the next one
    // begins.
    forma.fechaFolha = [this] {
        Asteriscos();
        Canhoto();
    };
    // The time of day is added here and not in Cabecalho, so the direct call for the first sheet
    // prints none.
    forma.abreFolha = [this] {
        Cabecalho();
        p_.Imp(20, 152, DataHoraServidor().toString(QStringLiteral("HH:mm:ss")));
    };
    // The queries are passed by reference and are declared earlier in this method, so they outlive
    // the areas object.
    areas::TAreasNota areas(p_, forma, *produtos, *servicos);

    Cabecalho();
    // Called once and outside abreFolha, so the titles stand on the first sheet only.
    Fatura(chave);
    areas.Percorre();

    // From the row after the last item to the row above the sheet's service lines, or above the totals;
    // what does not fit goes on a further sheet.
    // A sheet that goes on keeps its last row for the carry line.
    int linha = areas.linhaProduto;
    for (qsizetype i = 0; i < observacoes.size();) {
        // Rows still free on this sheet, worked out anew on each turn because the next sheet may
        // have no services. From row 40 with services below, 44 - 40 + 1 gives 5; without them, 59
        // - 40 + 1 gives 20.
        const int cabem = (areas.servicosNaFolha ? 44 : 59) - linha + 1;
        // With 5 free rows, five pieces are all printed, but of six only four are, which leaves
        // the fifth row for the carry line. With no free row the count is 0 and the sheet changes
        // at once.
        const qsizetype aqui = observacoes.size() - i <= cabem ? observacoes.size() - i : std::max(0, cabem - 1);
        for (qsizetype k = 0; k < aqui; ++k) p_.Imp(linha++, 1, observacoes[i++]);
        if (i < observacoes.size()) {
            // The areas object has its own row counter. It must learn how far the observations
            // came before the sheet changes, and the new sheet's starting row has to be read back,
            // or the next piece would be placed by the old sheet's position.
            areas.linhaProduto = linha;
            areas.MudaFolha();
            linha = areas.linhaProduto;
        }
    }
    Totais(chave);
    if (!Nulo(n_, "OBSERVACOES_ADICIONAIS")) {
        // Two rows of 60 characters each; text after character 120 is not printed.
        const QString adicionais = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS"));
        Texto(82, 26, adicionais.left(60));
        Texto(83, 26, adicionais.mid(60, 60));
    }
    Canhoto();
}

}  // namespace

// Describes the page and the dialogs and leaves the walk through the notes to ImprimeNotasAvulsas,
// whose callback builds a new Impressao each time, so no number passes from one note to the next.
void ImprimeNotaAvulsaDrusko(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaDrusko");
    layout.dialogo = true;
    // 96 rows at eight to the inch make a sheet of 12 inches. The fixed rows above depend on this
    // height, the lowest being the stub on row 90.
    layout.pagina.linhas = 96;
    layout.pagina.colunas = 175;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.pagina.preview = true;
    layout.previewProprio = true;
    layout.consulta.orgaoPublico = true;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [](avulsa::TNotaAvulsa& a) { Impressao(a).Nota(); });
}
