/*
 * Edits one shipping criterion of an order item, limited either by a date range or by a batch
 * number, with a quantity. The constructor builds the controls and binds them to the owning item
 * dialog's criteria data source. Showing the form picks the date or the batch panel from that
 * dialog's radios, and saving validates the picked panel before handing over to the base class.
 */
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include <QDateTime>

#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

// The cast gives null when the owner is absent or of another class; the fields then stay unbound
// and FormShow picks the batch panel.
TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(ui::Component* owner,
                                                                                                     const QString& name)
    : TF_DetailGrid5(owner, name), itemDialogo_(dynamic_cast<TF_DigitacaoPedidoDetalheProduto*>(owner)) {
    SetCaption(QStringLiteral("Detalhes Critério Expedição"));
    SetBounds(0, 0, 420, 200);
    data::DataSource* ds = itemDialogo_ ? itemDialogo_->DS_CriterioExpedicao : nullptr;
    auto rotulo = [this](ui::Control* pai, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, QString(), pai);
        l->SetCaption(texto);
        l->SetBounds(x, y + 2, 100, 17);
    };
    pnlData = new ui::Panel(this, QStringLiteral("pnlData"), this);
    pnlData->SetAlign(ui::alTop);
    pnlData->SetHeight(60);
    pnlData->SetCaption(QString());
    rotulo(pnlData, QStringLiteral("Data Inicial"), 8, 4);
    edtDataInicial = new ui::DBDateEdit(this, QStringLiteral("edtDataInicial"), pnlData);
    edtDataInicial->SetBounds(8, 24, 110, 21);
    rotulo(pnlData, QStringLiteral("Data Final"), 130, 4);
    edtDataFinal = new ui::DBDateEdit(this, QStringLiteral("edtDataFinal"), pnlData);
    edtDataFinal->SetBounds(130, 24, 110, 21);
    pnlLote = new ui::Panel(this, QStringLiteral("pnlLote"), this);
    pnlLote->SetAlign(ui::alTop);
    pnlLote->SetHeight(50);
    pnlLote->SetCaption(QString());
    rotulo(pnlLote, QStringLiteral("Número Lote"), 8, 4);
    edtNumeroLote = new ui::DBEdit(this, QStringLiteral("edtNumeroLote"), pnlLote);
    edtNumeroLote->SetBounds(8, 24, 160, 21);
    auto* pnlQuantidade = new ui::Panel(this, QStringLiteral("pnlQuantidade"), this);
    pnlQuantidade->SetAlign(ui::alClient);
    pnlQuantidade->SetCaption(QString());
    rotulo(pnlQuantidade, QStringLiteral("Quantidade"), 8, 4);
    edtQuantidade = new ui::DBEdit(this, QStringLiteral("edtQuantidade"), pnlQuantidade);
    edtQuantidade->SetBounds(8, 24, 110, 21);
    if (ds) {
        edtDataInicial->Bind(ds, QStringLiteral("DATA_INICIAL"));
        edtDataFinal->Bind(ds, QStringLiteral("DATA_FINAL"));
        edtNumeroLote->Bind(ds, QStringLiteral("NUMERO_LOTE"));
        edtQuantidade->Bind(ds, QStringLiteral("QUANTIDADE"));
    }
    FirstTabField = edtDataInicial;
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    // With neither radio checked the criterion is by batch. The choice is kept in the panels'
    // visibility, which B_GravaClick reads later.
    const bool porData = itemDialogo_ && (itemDialogo_->rbDataProducao->Checked() || itemDialogo_->rbDataValidade->Checked());
    pnlData->SetVisible(porData);
    pnlLote->SetVisible(!porData);
    // A new row starts with a one-day range, today at midnight as DataHoraServidor gives it; a row
    // being changed keeps its dates.
    if (MainTable && MainTable->State() == data::dsInsert) {
        const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
        MainTable->FieldByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(hoje);
        MainTable->FieldByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(hoje);
    }
    // FirstTabField is the initial date, which is hidden in batch mode, so the focus has to be
    // moved to the batch number here.
    if (!porData && edtNumeroLote->CanFocus()) edtNumeroLote->SetFocus();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(ui::Component& sender) {
    ExecutaOnExit();
    // rtl::Abort leaves by exception, so the first failed check ends the save: later checks and
    // the base save do not run.
    auto para = [](const char* texto, ui::Control* c) {
        ui::MessageDlg(QString::fromUtf8(texto), ui::mtInformation, {ui::mbOK});
        if (c->CanFocus()) c->SetFocus();
        rtl::Abort();
    };
    // The fields of the hidden panel are not checked. A batch number made of blanks alone counts
    // as empty.
    if (pnlData->Visible()) {
        auto* inicial = MainTable->FieldByName(QStringLiteral("DATA_INICIAL"));
        auto* final_ = MainTable->FieldByName(QStringLiteral("DATA_FINAL"));
        if (inicial->IsNull()) para("Data Inicial Deve Ser Preenchida.", edtDataInicial);
        if (final_->IsNull()) para("Data Final Deve Ser Preenchida.", edtDataFinal);
        // Equal dates pass, so day 10 to day 10 is a valid one-day range, while day 10 to day 9 is
        // refused. The null checks come first because a null date has nothing to compare.
        if (final_->AsDateTime() < inicial->AsDateTime()) para("Data Inicial Deve Ser Menor Que a Data Final", edtDataFinal);
    } else if (MainTable->FieldByName(QStringLiteral("NUMERO_LOTE"))->AsString().trimmed().isEmpty()) {
        para("Número do Lote dev ser Preenchido.", edtNumeroLote);
    }
    TF_DetailGrid5::B_GravaClick(sender);
}
