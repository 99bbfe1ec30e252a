/*
 * Runs its own grouped statement on the host's report query and prints the rows page by page,
 * without the shared layouts. The orders must be placed in the selection table beforehand, as the
 * statement reads them from there. A small state object holds the printer, query, current row,
 * parties and page totals. The main loop closes a full page before the next product, restarts the
 * totals and lays the observation into the foot of a page where it fits exactly. The last page is
 * filled up and closed after the loop.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoTolmar.h"

#include <QtMath>

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedidoLinhasMemo.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmar.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void AbreRelatorioGuiaTransitoTolmar(data::Query& Q_Relatorio) {
    // The query is the host's shared one, so it is closed and its old text removed before the new
    // statement is added.
    Q_Relatorio.Close();
    Q_Relatorio.SQL().Clear();
    // Lowest and highest values are compared: notes 100 to 105 give "100 a 105", a single note
    // just "100", and differing clients or destinations "DIVERSOS". The note range spans the whole
    // result, the others only their own group. The outer join keeps products without a
    // composition. With one, a summed quantity of 10 and factor 3 give 30, and a weight of 200 at
    // 25 percent gives 50; a null or zero factor or percentage leaves the sum as it is.
    Q_Relatorio.SQL().Add(QStringLiteral(
        "SELECT TMP.*, DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS, "
        "DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO, "
        "DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO, "
        "DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO "
        "FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), "
        "C.DESCRICAO) DESCRICAO, PROD.ESPECIE_VOLUME NATUREZA_VOLUME, "
        "EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE, EMPRESA.CIDADE CIDADE, "
        "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM, EMPRESA.RAZAO_SOCIAL REMETENTE, "
        "MAX(NVL(NOTA.MARCA, ' ')) MARCA, MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI, "
        "MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM, EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM, "
        "EMPRESA.RAZAO_SOCIAL EMBARCADOR, "
        "SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||"
        "ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE, ROMANEIO.PLACA_VEICULO PLACA_VEICULO, "
        "MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI, MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM, "
        "MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI, "
        "MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM, "
        "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROMANEIO.NUMERO_LACRE NUMERO_LACRE, "
        "MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI, MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM, "
        "DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) "
        "QUANTIDADE, DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
        "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO, COUNT(*) OVER() QUANTIDADE_TOTAL, "
        "SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
        "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL, NOTA.DATA_EMISSAO DATA_EMISSAO, "
        "EMPRESA.SIF SIF, PROD.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO, PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO, "
        "PROD.CODIGO_PRODUTO CODIGO_PRODUTO "
        "FROM VELDA_MAT.NOTA_SAIDA NOTA, VELDA_FIN.CLIENTE, VELDA_FIS.EMPRESA, VELDA_VEN.ROMANEIO, "
        "VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM, VELDA_VEN.PRODUTO PROD, VELDA_VEN.PEDIDO PED, "
        "VELDA_VEN.COMPOSICAO_CERTIFICADO C "
        "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA "
        "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO "
        "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA "
        "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO "
        "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO "
        "AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+) "
        "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE=0) "
        "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I') "
        "GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, "
        "PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE, "
        "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO, EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, "
        "EMPRESA.RAZAO_SOCIAL, ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO, "
        "ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, EMPRESA.SIF, C.QUANTIDADE, "
        "C.PERCENTUAL, C.DESCRICAO) TMP ORDER BY CODIGO_PRODUTO"));
    Q_Relatorio.Open();
}

namespace {

// Products take rows 12 to 26, and the closing block starts on row 27, written as a fixed number
// in Fechamento. Changing either of these two values means moving that block and the row limits at
// the end of the print routine.
constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasPorPagina = 15;
// Characters of observation text on one printed row.
constexpr int kLargura = 126;

// State of one print run. It refers to the form, printer and query without owning them, so they
// must outlive it; the totals cover the current page only.
struct GuiaTolmar {
    TF_CertificadoInspecao& f;
    textprint::TRDprint& rd;
    data::Query& q;
    QString consignatario{}, remetente{}, embarcador{};
    QDate dataEmissao{};
    int linha = kPrimeiraLinha;
    double peso = 0, quantidade = 0;

    // Reads the record the cursor stands on, so the result depends on when it is called. The
    // parties and date are kept in members because they are settled once, before the loop.
    QString Campo(const char* nome) const { return q.FieldByName(QString::fromLatin1(nome))->AsString(); }
    void Imp(int l, int c, const QString& t, textprint::TFonte fonte = comp17) { rd.ImpF(l, c, t, fonte); }

    // Writes the foot of the page from the totals gathered so far; it neither clears them nor
    // moves the row, which is left to the caller.
    void Fechamento() {
        const bool desdobra = f.CheckBox2->Checked();
        Imp(27, 18, Campo("NOTAS"));
        Imp(27, 58, f.edSerie->Text());
        Imp(27, 76, FormataPeso(peso));
        Imp(27, 96, FormataQuantidade(quantidade, 9));
        Imp(27, 122, f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp(29, 28, desdobra ? f.edtPontoEmbarque->Text() : Campo("PONTO_EMBARQUE"));
        Imp(29, 84, desdobra ? f.edtRemetente->Text() : remetente);
        Imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        Imp(31, 84, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        const QString origem = Campo("ESTABELECIMENTO_ORIGEM");
        // A ticked box takes the typed origin, even a blank one. Otherwise the report's origin is
        // used, and when that is empty the text becomes "S.I.F " and the number.
        Imp(32, 35, desdobra              ? f.edtEstabelecimentoOrigem->Text()
                    : !origem.isEmpty() ? origem
                                        : QStringLiteral("S.I.F ") + Campo("SIF"));
        Imp(32, 86, desdobra ? f.edtEmbarcador->Text() : embarcador);
        Imp(34, 33, Campo("MEIO_TRANSPORTE"));
        // The word DIVERSOS stands two columns to the right of where a destination starts.
        if (f.ImprimeDiversos)
            Imp(34, 86, QStringLiteral("DIVERSOS"));
        else
            Imp(34, 84, Campo("DESTINO"));
        Imp(35, 35, FormataHoraLacre(f.edHoraLacre->Time()));
        Imp(35, 84, Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Campo("SIF"));
        // With no copies entered, row 37 stays blank.
        if (f.edVias->Value() > 0) Imp(37, 74, FormataVias(f.edVias->Value()));
        Imp(39, 72, Campo("CIDADE"));
        Imp(39, 98, DiaLinhasMemo(dataEmissao), normal);
        Imp(39, 110, MesLinhasMemo(dataEmissao), normal);
        Imp(39, 128, AnoLinhasMemo(dataEmissao, false), normal);
    }
};

}  // namespace

void ImprimeGuiaTransitoPedidoTolmar(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;
    data::Query& q = *f.Q_Relatorio;
    GuiaTolmar g{f, *f.RDprint2, q};

    const QString observacao = f.Memo1->Text().trimmed();
    // The text opens with 126 asterisks, exactly one row, so the first piece printed is a line
    // that parts the products from the observation.
    auto montaBuffer = [&] { return RepeteTexto(QStringLiteral("*"), kLargura) + QStringLiteral("Obs:") + observacao; };
    QString buffer = montaBuffer();
    // Rows the observation needs, separator included. 200 characters make 126 + 4 + 200 = 330, and
    // 330 / 126 rounds up to 3. Zero switches off the filling inside the loop.
    const int n = observacao.isEmpty() ? 0 : int(qCeil(double(buffer.size()) / kLargura));
    auto imprimePedaco = [&] {
        // A short last piece is filled with X to the full width: of 330 characters 78 are left for
        // the third row, so 48 are added. Once the text is used up, further calls print whole rows
        // of X, which is how the last page is filled down to row 26.
        if (buffer.size() < kLargura) buffer += RepeteTexto(QStringLiteral("X"), kLargura - buffer.size());
        g.Imp(g.linha, 5, RemoveCharCertificadoInspecao(f, buffer.left(kLargura).trimmed()));
        buffer.remove(0, kLargura);
        ++g.linha;
    };

    AbreRelatorioGuiaTransitoTolmar(q);
    q.First();
    // A typed consignee wins unless it is blank; the same rule holds for the sender and shipper
    // below.
    g.consignatario =
        f.edit_consignatario->Text().trimmed().isEmpty() ? g.Campo("CONSIGNATARIO") : f.edit_consignatario->Text();
    const QDate digitada = f.edit_data_emissao->Date();
    g.dataEmissao = digitada.isValid() ? digitada : Hoje();
    // For this sender both names come from fixed sources, and anything typed for them is ignored.
    if (g.Campo("REMETENTE") == QLatin1String(kRemetenteArravinda)) {
        g.remetente = RazaoSocialEmpresaArravinda();
        g.embarcador = QString::fromLatin1(kEmbarcadorArravinda);
    } else {
        g.remetente = f.edit_remetente->Text().trimmed().isEmpty() ? g.Campo("REMETENTE") : f.edit_remetente->Text();
        g.embarcador =
            f.edit_embarcador->Text().trimmed().isEmpty() ? g.Campo("EMBARCADOR") : f.edit_embarcador->Text();
    }

    const int cheia = kPrimeiraLinha + kLinhasPorPagina;
    while (!q.Eof()) {
        // Tested before a product is printed, not after, so exactly 15 products give one page and
        // no empty second one.
        if (g.linha == cheia) {
            // The closing must come before the new page and before the totals are cleared, since
            // it prints them on the page being left.
            g.Fechamento();
            g.linha = kPrimeiraLinha;
            g.rd.Novapagina();
            g.peso = g.quantidade = 0;
        }
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        g.Imp(g.linha, 5, g.Campo("DESCRICAO"));
        g.Imp(g.linha, 76, FormataPeso(peso));
        g.Imp(g.linha, 96, FormataQuantidade(quantidade, 9));
        g.Imp(g.linha, 115, g.Campo("NATUREZA_VOLUME"));
        g.quantidade = hostdb::decimal::add(g.quantidade, quantidade);
        g.peso = hostdb::decimal::add(g.peso, peso);
        ++g.linha;
        // The observation fills the foot of a page that left exactly its rows free.
        if (n > 0 && g.linha - kPrimeiraLinha == kLinhasPorPagina - n) {
            for (int i = 0; i < n; ++i) imprimePedaco();
            // Printing uses the text up, so it is rebuilt for the next page or for the filling
            // after the loop.
            buffer = montaBuffer();
        }
        q.Next();
        // Called once the cursor has moved on, so after the last product it runs with the query at
        // its end.
        VerificaDiversosPedido(f);
    }

    // Row 13 or later means the page holds at least one product, so an empty report gets no
    // asterisk line; above 26 there is no free row for it.
    if (observacao.isEmpty() && g.linha >= 13 && g.linha <= 26) {
        g.Imp(g.linha, 5, RepeteCaractere(QLatin1Char('*'), 74), normal);
        ++g.linha;
    }
    while (observacao.size() >= 2 && g.linha <= 26) imprimePedaco();
    // Closes the last page, and the only one when the report is empty.
    g.Fechamento();
}
