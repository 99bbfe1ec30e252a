/*
 * Asks for the number of an existing loading list and accepts it only if the same SQL that feeds
 * the search also finds it. SqlRomaneios is the shared rule: the search button runs it as it is,
 * and Ok runs it with the number added. The outcome travels in two ways, through the fields of the
 * owning add-orders screen and through cancela, which the caller reads after the dialog closes.
 */
#include "sales/invoicing/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio")) {
    SetCaption(QStringLiteral("Selecione o Romaneio"));
    SetClientWidth(300);
    SetClientHeight(110);
    // The inherited exit button serves as Ok here, so confirming goes through the overridden
    // B_SairClick.
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    SpeedButton3 = CriaBotaoBarra(this, ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("&Cancel"), QString());
    SpeedButton3->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    ToolBar1->Arrange();
    Sair1->SetCaption(QStringLiteral("C&onfirma"));
    Sair1->SetShortCut(QStringLiteral("Enter"));

    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Romaneio"));
    Label1->SetBounds(16, 60, 70, 16);
    NumEdit1 = new ui::NumEdit(this, QStringLiteral("NumEdit1"), this);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetDisplayFormat(QStringLiteral("###,##0"));
    NumEdit1->SetBounds(90, 56, 140, 24);
    Label1->SetFocusControl(NumEdit1);
    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), this);
    SpeedButton1->SetCaption(QStringLiteral("..."));
    SpeedButton1->SetBounds(234, 56, 26, 24);
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    // Closed by its frame without a list chosen, the caller aborts as on Cancel.
    OnClose = [this](ui::Component&, ui::TCloseAction&) {
        // B_SairClick sets escolheu_ before calling Close, so a confirmed choice passes here with
        // cancela still false.
        if (!escolheu_) cancela = true;
    };
    Create();
}

// condicao is glued to the end of the WHERE clause, right after "- 90", so it must bring its own
// leading blank or line break and its AND. DISTINCT is needed because the joins can repeat a list.
QString TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(const QString& condicao) const {
    if (vFiltroDigitacaoPedido == QLatin1String("R"))
        return QStringLiteral(
                   "SELECT DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", RE.NOME \"Região de Venda\"\n"
                   "  FROM VELDA_VEN.ROMANEIO R\n"
                   "  JOIN VELDA_FIN.REGIAO_VENDA RE ON RE.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
                   "  JOIN VELDA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
                   " WHERE R.USUARIO_VISTO = RU.USUARIO AND R.NUMERO_LACRE IS NULL\n"
                   "   AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90") +
               condicao;
    // This kind joins the orders, so a list without orders is not found; the region kind does not
    // look at orders.
    return QStringLiteral(
               "SELECT DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", EQP.DESCRICAO \"Equipe de Venda\"\n"
               "  FROM VELDA_VEN.ROMANEIO R\n"
               "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
               "  JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO EQP_U ON EQP_U.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
               "  JOIN VELDA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = EQP_U.ID_EQUIPE_VENDA\n"
               " WHERE R.USUARIO_VISTO = EQP_U.USUARIO AND R.NUMERO_LACRE IS NULL\n"
               "   AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90") +
           condicao;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(ui::Component&) {
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
    QVariant escolhido;
    F_PesquisaGlobal5->Open(SqlRomaneios(QString()), 1, escolhido, QString(), pgWordSearch, 3, 2);
    // Nothing chosen leaves the variant empty, and the number already typed stays.
    if (escolhido.isValid() && !escolhido.isNull()) NumEdit1->SetValue(escolhido.toDouble());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(ui::Component&) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Romaneio"));
    q.SQL().SetText(SqlRomaneios(QStringLiteral("\n   AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio")));
    q.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(NumEdit1->Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Romaneio não encontrado."), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        // Abort leaves before anything is handed over, so the dialog stays open for another
        // number.
        rtl::Abort();
    }
    if (auto* tela = dynamic_cast<TF_AdicionaPedidoRomaneio*>(Owner())) {
        // Going through qint64 keeps the digits whole: QString::number on the double 1234567 would
        // give "1.23457e+06".
        tela->sequencial_romaneio = QString::number(qint64(NumEdit1->Value()));
        tela->existe_romaneio = true;
    }
    cancela = false;
    escolheu_ = true;
    Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(ui::Component&) {
    cancela = true;
    Close();
}
