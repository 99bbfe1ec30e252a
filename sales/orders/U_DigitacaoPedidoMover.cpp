/*
 * Shows the order list's current order, offers the other companies the user may work in and, once
 * confirmed, has a database procedure move the order. FormShow fills the labels and loads the
 * destinations, EmpresaDestino turns the choice in the combo into a company code, and
 * B_ConfirmarClick runs the move and closes the form. The order's key is read from the list only
 * on confirming, so the list must stay on the same row while the form is open. Whether the move
 * ran is left in moveu.
 */
#include "sales/orders/U_DigitacaoPedidoMover.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Mover Pedido"));
    SetClientWidth(480);
    SetClientHeight(260);
    B_Confirmar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                 QStringLiteral("Confirmar"), ui::blGlyphTop);
    B_Confirmar->OnClick = [this](ui::Component& s) { B_ConfirmarClick(s); };
    B_Confirmar->SetLeft(0);
    B_Sair->SetLeft(B_Confirmar->Width());
    auto* origem = new ui::GroupBox(this, QStringLiteral("gbOrigem"), this);
    origem->SetCaption(QStringLiteral("Pedido Origem"));
    origem->SetBounds(8, 56, 464, 140);
    int top = 18;
    // Each call adds a title and an empty value label and moves top down by 20. The six rows start
    // at 18, 38 and so on to 118, and the last ends at 135 inside the box of 140.
    auto linha = [&](const char* nome, const char* titulo) {
        auto* l = new ui::Label(this, QString(), origem);
        l->SetCaption(QString::fromUtf8(titulo));
        l->SetBounds(8, top, 90, 17);
        auto* t = new ui::Label(this, QLatin1String(nome), origem);
        t->SetBounds(100, top, 350, 17);
        top += 20;
        return t;
    };
    txtEmpresa = linha("txtEmpresa", "Empresa:");
    txtPedido = linha("txtPedido", "Pedido:");
    txtAgente = linha("txtAgente", "Agente:");
    txtCliente = linha("txtCliente", "Cliente:");
    txtCategoria = linha("txtCategoria", "Categoria:");
    txtTotalPedido = linha("txtTotalPedido", "Total Pedido:");
    auto* destino = new ui::Label(this, QStringLiteral("lblEmpresaDestino"), this);
    destino->SetCaption(QStringLiteral("Empresa Destino"));
    destino->SetBounds(8, 206, 100, 17);
    ComboEmpresa = new ui::ComboBox(this, QStringLiteral("ComboEmpresa"), this);
    ComboEmpresa->SetBounds(110, 202, 360, 21);
    empresa_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Empresa"));
    // empresa_ owns the query; Q_Empresa is a plain alias to it and must not be deleted.
    Q_Empresa = empresa_.get();
    // The order's own company is left out, so a move to itself cannot be chosen. FormShow reads
    // the code and the text by position, so their order in the SELECT matters.
    Q_Empresa->SQL().SetText(
        QStringLiteral("SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '00') || ') ' || "
                       "E.RAZAO_SOCIAL DESCRICAO\n"
                       "  FROM VELDA_FIS.EMPRESA E\n"
                       " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS)\n"
                       "   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM\n"
                       " ORDER BY 2"));
}

TF_DigitacaoPedidoMover::~TF_DigitacaoPedidoMover() = default;

// Null when the owner is not the order list; callers test for that before they touch its tables.
TF_DigitacaoPedido* TF_DigitacaoPedidoMover::Lista() const {
    return dynamic_cast<TF_DigitacaoPedido*>(Owner());
}

void TF_DigitacaoPedidoMover::ExibeDadosPedidoOrigem() {
    auto* lista = Lista();
    if (!lista) return;
    auto f = [lista](const char* campo) {
        auto* field = lista->MainTable->FindField(QLatin1String(campo));
        // The list names its client by NOME_CLIENTE where no trade name is read.
        if (!field && QLatin1String(campo) == QLatin1String("NOME_FANTASIA_CLIENTE"))
            field = lista->MainTable->FindField(QStringLiteral("NOME_CLIENTE"));
        // A column the list does not have gives an empty text instead of an error.
        return field ? field->AsString() : QString();
    };
    txtEmpresa->SetCaption(f("CODIGO_EMPRESA") + QStringLiteral(" - ") +
                           lista->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    txtPedido->SetCaption(f("NUMERO_PEDIDO"));
    txtAgente->SetCaption(f("CODIGO_ENTIDADE_REPRESENTANTE") + QStringLiteral(" - ") +
                          f("NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->SetCaption(f("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + f("NOME_FANTASIA_CLIENTE"));
    txtCategoria->SetCaption(f("SEQUENCIAL_CATEGORIA_PEDIDO") + QStringLiteral(" - ") +
                             f("DESCRICAO_CATEGORIA"));
    txtTotalPedido->SetCaption(
        rtl::FormatFloat(QStringLiteral(",0.00"),
                         lista->MainTable->FieldByName(QStringLiteral("VALOR_TOTAL_GRID"))->AsFloat()));
}

void TF_DigitacaoPedidoMover::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    ExibeDadosPedidoOrigem();
    // Closed first, so that a second showing runs the query again with the company of the order
    // then current.
    Q_Empresa->Close();
    if (auto* lista = Lista())
        Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM"))
            ->SetValue(lista->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Empresa->Open();
    empresas_.clear();
    QStringList textos;
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        // empresas_ and the texts grow in step, so an index in the combo is also an index in
        // empresas_. Sorting the combo by itself would send the order to the wrong company.
        empresas_.push_back(Q_Empresa->Fields(0)->AsInteger());
        textos << Q_Empresa->Fields(1)->AsString();
    }
    ComboEmpresa->SetItems(textos);
    ComboEmpresa->SetItemIndex(empresas_.empty() ? -1 : 0);
    // Without a destination there is nothing to move to (company 0 is never sent).
    B_Confirmar->SetEnabled(!empresas_.empty());
}

int TF_DigitacaoPedidoMover::EmpresaDestino() const {
    // ItemIndex is -1 with nothing chosen, so the sign is tested before the cast to size_t.
    const int i = ComboEmpresa->ItemIndex();
    return i >= 0 && size_t(i) < empresas_.size() ? empresas_[size_t(i)] : 0;
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(ui::Component&) {
    auto* lista = Lista();
    if (!lista || EmpresaDestino() == 0) return;
    auto* t = lista->MainTable;
    if (ui::MessageDlg(QStringLiteral("O Pedido ") +
                           t->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() +
                           QStringLiteral(" será cancelado na Empresa ") +
                           t->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                           QStringLiteral(" e será movido para a Empresa ") +
                           QString::number(EmpresaDestino()) + QStringLiteral(". Confirma a operação?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The COMMIT is in the same block as the call, so the move is final when ExecSQL returns,
    // together with anything else pending in the session. If the procedure raises an error, the
    // COMMIT is not reached.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO);\n"
        "  COMMIT;\n"
        "END;"));
    Q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))
        ->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q->ParamByName(QStringLiteral("CODIGO_EMPRESA_DESTINO"))->SetAsInteger(EmpresaDestino());
    Q->ExecSQL();
    // Set only after ExecSQL has returned; an exception from it leaves moveu false and the form
    // open.
    moveu = true;
    Close();
}
