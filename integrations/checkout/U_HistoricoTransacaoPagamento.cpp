/*
 * Builds a read-only grid over a query of one order's card history and refills it whenever the
 * form is shown. The constructor creates the query, the data source and the grid in that order,
 * each handed to the next, and leaves the query closed. The order number travels from
 * SetSequencialPedido through a member to the query parameter in FormShow, so it has to be set
 * before the form is shown.
 */
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/GridDBGrid.h"

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Histórico Transação Pagamento"));
    SetClientWidth(960);
    SetClientHeight(320);
    historico_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_HistoricoTransacaoPagamento"));
    Q_HistoricoTransacaoPagamento = historico_.get();
    // Operation letters and status numbers become words in the SQL, and a code missing from either
    // DECODE list comes out as NULL, an empty cell. The outer join on the reason table keeps
    // history rows whose MOTIVO has no matching CODIGO_RESPOSTA.
    Q_HistoricoTransacaoPagamento->SQL().SetText(QStringLiteral(
        "SELECT DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento', 'P', 'Consulta "
        "Pré-Autorização',\n"
        "              'F', 'Consulta Faturamento', 'V', 'Captura de Valor') OPERACAO,\n"
        "       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,\n"
        "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',\n"
        "              6, 'Não Finalizado', 7, 'Autorizado', 8, 'Chargeback') STATUS,\n"
        "       M.SIGNIFICADO MOTIVO\n"
        "  FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO H, VELDA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M\n"
        " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND M.CODIGO_RESPOSTA(+) = H.MOTIVO\n"
        " ORDER BY H.DATA, H.DATA_EVENTO"));
    Q_HistoricoTransacaoPagamento->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    dsHistorico_ = std::make_unique<data::DataSource>(Q_HistoricoTransacaoPagamento, QStringLiteral("DS_Historico"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(dsHistorico_.get());
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"OPERACAO", "Operação", 170}, Coluna{"DATA", "Data", 135},
          Coluna{"DATA_EVENTO", "Data Evento", 135}, Coluna{"VIGENCIA_AUTORIZACAO", "Vigência", 135},
          Coluna{"VALOR", "Valor", 80}, Coluna{"STATUS", "Status", 100}, Coluna{"MOTIVO", "Motivo", 160}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        // Titles carry accents, so they are decoded as UTF-8, while the plain ASCII field names
        // can go through Latin-1.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

// Defined here because the header only forward-declares Query and DataSource, and unique_ptr needs
// the complete types to delete them. Members die in reverse order of declaration, so the data
// source goes before the query it points to.
TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() = default;

// Only stores the number; a form already on screen keeps its rows until FormShow runs again.
void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido) {
    sequencialPedido_ = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Closed first so that showing the form again reruns the query with the current order instead
    // of keeping the earlier result.
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(sequencialPedido_);
    Q_HistoricoTransacaoPagamento->Open();
}
