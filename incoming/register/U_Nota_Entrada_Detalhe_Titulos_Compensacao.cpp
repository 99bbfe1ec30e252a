/*
 * Offers a customer's unsettled receivables with a tick column and turns the ticked ones into
 * compensation rows of one incoming note. vSequencialNotaEntrada has to be set before Abre,
 * because both the list and the later insert use it. The ticks are held in the query's cached
 * rows, so the grid and the three marking buttons change the same data. On OK the ticked numbers
 * go into list 3 of CLAUSULA_IN, from which a single INSERT creates the rows. The modal result and
 * InseriuCompensacao tell the outcome.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

#include "core/C_EntryGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Titulos_Compensacao")),
      Q_Titulo_Compensacao(&Data_Base(), "Q_Titulo_Compensacao"),
      DS_Titulo_Compensacao(&Q_Titulo_Compensacao, QStringLiteral("DS_Titulo_Compensacao")) {
    SetCaption(QStringLiteral("Adicionar Títulos a Receber"));
    SetClientWidth(820);
    SetClientHeight(340);
    // SELECIONADO starts as 0 in each row and serves as the tick. A null or 0 index or company
    // switches its own test off: index 0 lists all indices, index 2 just the titles with
    // CODIGO_INDICE 2. The customer has no such exception, so a null one yields an empty list. NOT
    // EXISTS hides titles that this note already compensates, while those tied to another note
    // still appear if they have an open amount.
    Q_Titulo_Compensacao.SQL().SetText(QStringLiteral(
        "SELECT 0 SELECIONADO, T.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,\n"
        "       T.DATA_VENCIMENTO, SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
        "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND (NVL(:CODIGO_INDICE, 0) = 0 OR T.CODIGO_INDICE = :CODIGO_INDICE)\n"
        "   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO NC\n"
        "                    WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "                      AND NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0\n"
        " ORDER BY T.DATA_VENCIMENTO"));
    // Lets the marking methods use Edit and Post on a column that is a constant in the SQL and has
    // no table column behind it.
    Q_Titulo_Compensacao.SetCachedUpdates(true);
    // Done at each opening, so the tick column can be edited and the amount keeps its format after
    // Abre runs again.
    Q_Titulo_Compensacao.AfterOpen = [this](data::Dataset&) {
        Q_Titulo_Compensacao.FieldByName(QStringLiteral("SELECIONADO"))->SetReadOnly(false);
        Q_Titulo_Compensacao.FieldByName(QStringLiteral("VALOR_ABERTO"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    btnAdiciona = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnAdiciona"), QStringLiteral("&OK"),
                                 QStringLiteral("Adiciona à Compensação"));
    btnAdiciona->OnClick = [this](ui::Component& s) { btnAdicionaClick(s); };
    btnCancela = CriaBotaoBarra(this, ToolBar1, QStringLiteral("btnCancela"), QStringLiteral("&Cancela"),
                                QStringLiteral("Cancela"));
    btnCancela->OnClick = [this](ui::Component& s) { btnCancelaClick(s); };
    pnlBotoes = new ui::Panel(this, QStringLiteral("pnlBotoes"), this);
    pnlBotoes->SetAlign(ui::alBottom);
    pnlBotoes->SetHeight(34);
    // The buttons are 120 wide with a gap of 6, which gives the positions: 6 + 120 + 6 = 132 and
    // 132 + 120 + 6 = 258. The panel has to exist before them, as it is their parent.
    auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = new ui::Button(this, QString::fromLatin1(nome), pnlBotoes);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(x, 4, 120, 25);
        return b;
    };
    btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", 6);
    btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", 132);
    btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", 258);
    btnDesmarcarTodos->OnClick = [this](ui::Component&) { MarcaTodosTitulosReceber(0); };
    btnSelecionarTodos->OnClick = [this](ui::Component&) { MarcaTodosTitulosReceber(1); };
    btnInverterSelecao->OnClick = [this](ui::Component&) { InverteSelecaoTitulosReceber(); };
    grdTitulos = new ui::DBGrid(this, QStringLiteral("grdTitulos"), this);
    grdTitulos->SetAlign(ui::alClient);
    const std::tuple<const char*, const char*, int> colunas[] = {
        {"SELECIONADO", "Sel.", 34},       {"CODIGO_ESPECIE", "Espécie", 60},
        {"NUMERO_TITULO", "Título", 100},  {"DATA_EMISSAO", "Emissão", 80},
        {"DATA_VENCIMENTO", "Vencimento", 80}, {"FAVORECIDO", "Favorecido", 220},
        {"CIFRA", "Moeda", 50},            {"VALOR_ABERTO", "Valor Aberto", 100},
    };
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::DBGridColumn* c = grdTitulos->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        // Leaves the tick as the one column the clerk can edit. QByteArray makes this a comparison
        // of text; two plain char pointers would compare addresses.
        c->ReadOnly = QByteArray(campo) != "SELECIONADO";
    }
    grdTitulos->SetDataSource(&DS_Titulo_Compensacao);
}

// Fetches the list anew, which sets all ticks back to 0. The note number must not change between
// this call and OK, or the titles hidden here would belong to a different note than the one
// written to.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Abre(const QVariant& cliente, const QVariant& empresa,
                                                       const QVariant& indice) {
    Q_Titulo_Compensacao.Close();
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(indice);
    Q_Titulo_Compensacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(vSequencialNotaEntrada);
    Q_Titulo_Compensacao.Open();
}

// The flag is cleared at each showing, so a true value from an earlier use does not survive if the
// form is closed without OK.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    ToolBar1->Arrange();
    InseriuCompensacao = false;
}

// Writes the same tick value, 1 or 0, into each row and returns to the row the clerk was on. A
// closed query is left alone.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::MarcaTodosTitulosReceber(int valor) {
    data::Query& q = Q_Titulo_Compensacao;
    if (!q.Active()) return;
    const int registro = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(valor);
        q.Post();
    }
    // An empty list gives no record number above 0, and then there is no position to restore.
    if (registro > 0) q.SetRecNo(registro);
}

// Turns 1 into 0 and any other value into 1, so ticks 1, 0, 0 become 0, 1, 1. The position is kept
// as in MarcaTodosTitulosReceber.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::InverteSelecaoTitulosReceber() {
    data::Query& q = Q_Titulo_Compensacao;
    if (!q.Active()) return;
    const int registro = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        data::Field* f = q.FieldByName(QStringLiteral("SELECIONADO"));
        f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
        q.Post();
    }
    if (registro > 0) q.SetRecNo(registro);
}

// Counts the ticks by walking through the list and then restores the position. A closed query
// counts as 0, which the OK button treats like an empty choice.
int TF_Nota_Entrada_Detalhe_Titulos_Compensacao::QuantidadeTitulosSelecionados() {
    data::Query& q = Q_Titulo_Compensacao;
    if (!q.Active()) return 0;
    // A tick just set in the grid may still be in an unfinished edit; posting it makes it count
    // here and in the loop of btnAdicionaClick.
    if (q.State() == data::dsEdit) q.Post();
    int n = 0;
    const int registro = q.RecNo();
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1) ++n;
    if (registro > 0) q.SetRecNo(registro);
    return n;
}

// Counts first, so that without a tick it stops before list 3 or the note is touched and the form
// stays open for another try.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(ui::Component&) {
    if (QuantidadeTitulosSelecionados() == 0) {
        ui::MessageDlg(QStringLiteral("Não há Títulos selecionados!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // Emptied first, because the INSERT below takes whatever stands under key 3, including numbers
    // left from an earlier choice.
    LimpaClausulaIn(3);
    data::Query& q = Q_Titulo_Compensacao;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() != 1) continue;
        InsereClausulaIn(3, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        InseriuCompensacao = true;
    }
    data::Query ins(&Data_Base());
    // One statement covers all ticked titles and reads them from TITULO_RECEBER in order of due
    // date. The payable title is left null, as it is not known here.
    ins.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,\n"
        "       SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)\n"
        "SELECT NULL, :nota, T.SEQUENCIAL_TITULO_RECEBER, NULL\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3)\n"
        " ORDER BY T.DATA_VENCIMENTO"));
    ins.ParamByName(QStringLiteral("nota"))->SetAsFloat(vSequencialNotaEntrada);
    ins.ExecSQL();
    // Committed before the form closes, so whoever opened it can read the new rows at once.
    Data_Base().CommitAtOnce();
    SetModalResult(ui::mrOk);
    Close();
}

// Writes nothing to the database; the ticks are simply not used.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnCancelaClick(ui::Component&) {
    InseriuCompensacao = false;
    SetModalResult(ui::mrCancel);
    Close();
}
