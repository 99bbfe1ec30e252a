/*
 * Asks for a cancellation reason, undoes the order's card payment where there is one, then cancels
 * the order through a stored procedure. Showing the form loads the reasons into the combo box and
 * keeps their keys in a parallel list, which confirming uses to turn the chosen position back into
 * a key. The payment side runs before the database side, so an exception from the acquirer leaves
 * the order uncancelled. The caller must set the order key before the user confirms.
 */
#include "sales/orders/U_DigitacaoPedidoCancelamento.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// An rtl::Exception gives its own QString message; any other exception's what() is read as UTF-8.
QString mensagem(const std::exception& e) {
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    return r ? r->Message() : QString::fromUtf8(e.what());
}

}  // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Motivo Cancelamento Pedido"));
    SetClientWidth(420);
    SetClientHeight(110);
    btnConfirmar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnConfirmar"),
                                  QStringLiteral("&Confirmar"), QStringLiteral("Confirmar"), ui::blGlyphTop);
    btnConfirmar->OnClick = [this](ui::Component& s) { btnConfirmarClick(s); };
    B_Sair->SetHint(QStringLiteral("Fechar tela"));
    // "&Confirmar" first, the exit after it.
    btnConfirmar->SetLeft(0);
    B_Sair->SetLeft(btnConfirmar->Width());
    auto* rotulo = new ui::Label(this, QStringLiteral("Label1"), this);
    rotulo->SetCaption(QStringLiteral("Motivo"));
    rotulo->SetBounds(8, 64, 60, 17);
    cmbMotivo = new ui::ComboBox(this, QStringLiteral("cmbMotivo"), this);
    cmbMotivo->SetBounds(70, 60, 330, 21);
    motivo_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Motivo"));
    Q_Motivo = motivo_.get();
    // Key 0 is the blank entry added by the UNION and means "nothing chosen"; reason 1 is kept out
    // of the list.
    Q_Motivo->SQL().SetText(
        QStringLiteral("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM VELDA_VEN.MOTIVO_CANCELAMENTO\n"
                       " WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1\n"
                       "UNION ALL\n"
                       "SELECT 0, ' ' FROM DUAL\n"
                       " ORDER BY 1"));
    pedido_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedido"));
    Q_Pedido = pedido_.get();
    // The inner join yields no row for an order without a matching charge species, which
    // CancelaPagamentoCartao takes as nothing to void.
    Q_Pedido->SQL().SetText(
        QStringLiteral("SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API\n"
                       "  FROM VELDA_VEN.PEDIDO P, VELDA_FIN.ESPECIE_COBRANCA E\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                       "   AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"));
}

// Defined here because the header only forward-declares data::Query, and unique_ptr needs the
// complete type to delete it.
TF_DigitacaoPedidoCancelamento::~TF_DigitacaoPedidoCancelamento() = default;

void TF_DigitacaoPedidoCancelamento::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    Q_Motivo->Close();
    Q_Motivo->Open();
    // Without this, showing the form again would append to the old keys, and combo positions would
    // no longer match them.
    motivos_.clear();
    QStringList textos;
    for (Q_Motivo->First(); !Q_Motivo->Eof(); Q_Motivo->Next()) {
        motivos_.push_back(Q_Motivo->Fields(0)->AsInteger());
        textos << Q_Motivo->Fields(1)->AsString();
    }
    cmbMotivo->SetItems(textos);
    // Preselects the blank entry by its key, not by assuming its position, so the user has to pick
    // a reason.
    for (size_t i = 0; i < motivos_.size(); ++i)
        if (motivos_[i] == 0) cmbMotivo->SetItemIndex(int(i));
}

// Position i in the combo is position i in motivos_. No selection (-1) or a position past the list
// gives 0, the same as the blank entry.
int TF_DigitacaoPedidoCancelamento::MotivoSelecionado() const {
    const int i = cmbMotivo->ItemIndex();
    return i >= 0 && size_t(i) < motivos_.size() ? motivos_[size_t(i)] : 0;
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(ui::Component&) {
    if (MotivoSelecionado() == 0) {
        ui::MessageDlg(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), ui::mtWarning,
                       {ui::mbOK});
        rtl::Abort();
    }
    // The cast to an integer matters: formatting the double 1234567 directly would give
    // "1.23457e+06". A false result skips the cancellation, but the form still closes.
    if (CancelaPagamentoCartao(QString::number(qint64(pedido)))) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        // The block commits by itself, so the cancellation is final once ExecSQL returns.
        Q->SQL().SetText(
            QStringLiteral("BEGIN\n"
                           "  VELDA_VEN.PKG_PEDIDO.CANCELAR(:sequencial_pedido, :data, :sequencial_motivo);\n"
                           "  COMMIT;\n"
                           "END;"));
        Q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
        Q->ParamByName(QStringLiteral("data"))->SetAsDateTime(DataHoraServidor());
        Q->ParamByName(QStringLiteral("sequencial_motivo"))->SetAsInteger(MotivoSelecionado());
        Q->ExecSQL();
    }
    Close();
}

bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const QString& sequencialPedido) {
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsString(sequencialPedido);
    Q_Pedido->Open();
    if (Q_Pedido->IsEmpty() ||
        Q_Pedido->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CT"))
        return true;
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsString().trimmed() !=
        QLatin1String("1"))
        return false;
    // Without a payment link there is nothing to void or delete at the acquirer, and the order may
    // be cancelled.
    if (Q_Pedido->FieldByName(QStringLiteral("ID_LINK"))->AsString().trimmed().isEmpty()) return true;
    QString numeroOrdem = Q_Pedido->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString().trimmed();
    QString json, status;
    // With no order number stored, it is looked up through the link. If it is still empty
    // afterwards, the void is skipped and only the link is removed.
    if (numeroOrdem.isEmpty()) {
        try {
            auto checkout = std::make_unique<TCieloCheckout>();
            status = checkout->ConsultarPagamentoIDLink(sequencialPedido, json);
        } catch (const std::exception& e) {
            throw rtl::Exception(QStringLiteral("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \r") +
                                 mensagem(e));
        }
        if (status == QLatin1String("OK"))
            numeroOrdem = TCieloCheckout::getCamposJsonString(json, QStringLiteral("orderNumber"));
    }
    if (!numeroOrdem.isEmpty()) {
        try {
            auto checkout = std::make_unique<TCieloCheckout>();
            status = checkout->CancelarTransacao(sequencialPedido, json);
            // A charge the acquirer still holds must not leave behind a cancelled order.
            if (status != QLatin1String("OK") &&
                status != QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."))
                throw rtl::Exception(status);
        } catch (const std::exception& e) {
            throw rtl::Exception(QStringLiteral("Erro cancelamento Cielo (CancelarTransacao) \r") +
                                 mensagem(e));
        }
    }
    // Runs after the void, so a refused void leaves the link in place.
    try {
        auto checkout = std::make_unique<TCieloCheckout>();
        status = checkout->ExcluirLinkPagamento(sequencialPedido, json);
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro cancelamento Cielo(ExcluirLinkPagamento) \r") +
                             mensagem(e));
    }
    return true;
}
