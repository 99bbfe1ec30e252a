// TF_Titulo_Receber_Novo_Detalhe: the tab "Boleto" (the title's slips) and its actions: a new slip of
// the title or of the list's marked titles, viewing the generated slip, the complementary and the
// substitute slip, and the NF-e gate they share.

#include <memory>
#include <tuple>

#include <QFileInfo>

#include "core/U_DataModule_Library.h"
#include "core/U_Notify.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Used three ways: a message for one title, the exception that ends the marked-titles run, and the
// refusal of a substitute slip. It points to the complementary action because
// ComplementaOuSubstitui(true) requires the very history that blocks the others.
const QString kHistoricoRecebimento = QStringLiteral(
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
// Shown by NovoBoletoTitulo and thrown by NovoBoletoVariosTitulos when ValorModificadoPorInstrucao
// answers true.
const QString kValorModificado = QStringLiteral(
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou "
    "Complementar!");

// Runs a one-off query and returns the first column of its first row; further rows and columns are
// ignored. With no row it returns an invalid QVariant, which callers turn into an empty string or
// 0, so "not found" and "empty" look the same to them. Parameters are bound by name, and a name
// that the SQL repeats, such as :titulo, is passed once.
QVariant Valor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

void Informa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// Builds the controls of the slip tab and the Serasa/PEFIN tab and wires them to their datasets,
// but opens no query; rows arrive later through ReabreBoletos and AbreSerasa. tsBoleto and
// PageControl1 must already exist because they are used as parents here. AbreSerasa dereferences
// the queries and the button made here, so this has to run before it.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbaBoleto() {
    dsBoletos_ = std::make_unique<data::DataSource>(&qryTituloReceberBoleto, QStringLiteral("DS_Boletos"));
    pnlBoletoBotao = new ui::Panel(this, QStringLiteral("pnlBoletoBotao"), tsBoleto);
    pnlBoletoBotao->SetBounds(706, 4, 104, 156);
    // Makes one action button from a pointer to a member function without arguments. Buttons are
    // 26 high and placed 30 apart, so the fifth, at y = 124, ends at 150 and still fits the
    // panel's height of 156.
    auto botao = [this](const QString& nome, const QString& texto, int y, void (TF_Titulo_Receber_Novo_Detalhe::*acao)()) {
        auto* b = new ui::SpeedButton(this, nome, pnlBoletoBotao);
        b->SetCaption(texto);
        b->SetBounds(4, y, 96, 26);
        b->OnClick = [this, acao](ui::Component&) { (this->*acao)(); };
        return b;
    };
    btnVisualizaBoleto =
        botao(QStringLiteral("btnVisualizaBoleto"), QStringLiteral("Visualiza"), 4, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
    btnEnvia = botao(QStringLiteral("btnEnvia"), QStringLiteral("Envia"), 34, &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
    // btnNovoBoleto takes a bool and so does not fit the helper's pointer type. A null action is
    // passed, and the next line must replace OnClick before the button can be pressed, since the
    // helper's handler would call through that null pointer.
    btnAtualizarBoleto = botao(QStringLiteral("btnNovoBoleto"), QStringLiteral("Atualizar"), 64, nullptr);
    btnAtualizarBoleto->OnClick = [this](ui::Component&) { btnNovoBoleto(false); };
    btnComplementar =
        botao(QStringLiteral("btnComplementar"), QStringLiteral("Complementar"), 94, &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
    btnSubstituirBoleto = botao(QStringLiteral("btnSubstituirBoleto"), QStringLiteral("Substituir"), 124,
                                &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
    tsSerasa = new ui::TabSheet(this, QStringLiteral("tsSerasa"), PageControl1);
    tsSerasa->SetCaption(QStringLiteral("Serasa/PEFIN"));
    btnVisualizaBoletoSerasa = new ui::SpeedButton(this, QStringLiteral("btnVisualizaBoletoSerasa"), tsSerasa);
    btnVisualizaBoletoSerasa->SetCaption(QStringLiteral("Visualiza"));
    btnVisualizaBoletoSerasa->SetBounds(710, 8, 96, 26);
    btnVisualizaBoletoSerasa->OnClick = [this](ui::Component&) { btnVisualizaBoletoSerasaClick(); };
    Q_BoletoSerasa = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_BoletoSerasa"));
    // Finds the item whose own title is the current one, limited to communications of type 'B'.
    // The closing date and user come along because btnVisualizaBoletoSerasaClick tests them, and
    // SEQUENCIAL_TITULO_GERADO because it reads the generated title back through this query.
    Q_BoletoSerasa->SQL().SetText(QStringLiteral(
        "SELECT I.CODIGO_EMPRESA, I.DATA_EMISSAO, I.DATA_VENCIMENTO, I.VALOR_BOLETO, I.ID_ESPECIE_COBRANCA, I.ID_SERASA_PEFIN_ITEM,\n"
        "       I.SEQUENCIAL_TITULO_GERADO, I.NUMERO_TITULO, I.NUMERO_TITULO_BANCO, I.DATA_BASE, S.DATA_FECHAMENTO,\n"
        "       S.USUARIO_FECHAMENTO, S.NUMERO_REMESSA\n"
        "  FROM VELDA_FIN.SERASA_PEFIN_ITEM I, VELDA_FIN.SERASA_PEFIN S\n"
        " WHERE S.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN AND S.TIPO_COMUNICACAO = 'B' AND I.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    // The titles the item stands for.
    Q_OrigemSerasa = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_OrigemSerasa"));
    // Reaches the item from either side: the title is the item's own title, or it is one of the
    // item's documents. It then lists every document of the items found. If item 7 has own title
    // 100 and documents 201 and 202, opening 100, 201 or 202 lists both 201 and 202. The LEFT JOIN
    // keeps titles that have no matching index row.
    Q_OrigemSerasa->SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, X.DESCRICAO DESCRICAO_INDICE, T.CODIGO_ESPECIE,\n"
        "       T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "  JOIN VELDA_FIN.SERASA_PEFIN_ITEM I ON I.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM\n"
        "  JOIN VELDA_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN AND S.TIPO_COMUNICACAO = 'B'\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE D.ID_SERASA_PEFIN_ITEM IN (SELECT I2.ID_SERASA_PEFIN_ITEM FROM VELDA_FIN.SERASA_PEFIN_ITEM I2\n"
        "                                   WHERE I2.SEQUENCIAL_TITULO_RECEBER = :TITULO)\n"
        "    OR D.ID_SERASA_PEFIN_ITEM IN (SELECT D2.ID_SERASA_PEFIN_ITEM FROM VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D2\n"
        "                                   WHERE D2.SEQUENCIAL_TITULO_RECEBER = :TITULO)\n"
        " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    // Runs after each opening and changes only how the amount is shown, with a thousands separator
    // and two decimals. FindField lets the handler do nothing if the column is dropped from the
    // SELECT.
    Q_OrigemSerasa->AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    dsOrigemSerasa_ = std::make_unique<data::DataSource>(Q_OrigemSerasa.get(), QStringLiteral("DS_OrigemSerasa"));
    auto* lOrigem = new ui::Label(this, QStringLiteral("LabelOrigemSerasa"), tsSerasa);
    lOrigem->SetCaption(QStringLiteral("Origem"));
    lOrigem->SetBounds(4, 2, 100, 15);
    grdOrigemSerasa = new ui::DBGrid(this, QStringLiteral("grdOrigemSerasa"), tsSerasa);
    grdOrigemSerasa->SetBounds(4, 18, 696, 66);
    grdOrigemSerasa->SetDataSource(dsOrigemSerasa_.get());
    grdOrigemSerasa->SetReadOnly(true);
    // Captions hold accented letters and must be decoded as UTF-8; the field names are plain
    // ASCII, so Latin-1 is enough for them. A column added here also has to be in the SELECT of
    // Q_OrigemSerasa.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 60}, std::tuple{"CHAVE", "Chave", 70},
          std::tuple{"DESCRICAO_INDICE", "Moeda", 90}, std::tuple{"CODIGO_ESPECIE", "Espécie", 60},
          std::tuple{"NUMERO_TITULO", "Número", 110}, std::tuple{"DATA_VENCIMENTO", "Vencimento", 90},
          std::tuple{"VALOR", "Valor", 100}}) {
        auto* col = grdOrigemSerasa->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    // The item's slip.
    Q_BoletoSerasa->AfterOpen = [](data::Dataset& d) {
        if (data::Field* f = d.FindField(QStringLiteral("VALOR_BOLETO"))) f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    dsBoletoSerasa_ = std::make_unique<data::DataSource>(Q_BoletoSerasa.get(), QStringLiteral("DS_BoletoSerasa"));
    auto* lDestino = new ui::Label(this, QStringLiteral("LabelBoletoDestino"), tsSerasa);
    lDestino->SetCaption(QStringLiteral("Boleto Destino"));
    lDestino->SetBounds(4, 88, 100, 15);
    grdBoletoSerasa = new ui::DBGrid(this, QStringLiteral("grdBoletoSerasa"), tsSerasa);
    grdBoletoSerasa->SetBounds(4, 104, 696, 56);
    grdBoletoSerasa->SetDataSource(dsBoletoSerasa_.get());
    grdBoletoSerasa->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 60}, std::tuple{"NUMERO_TITULO", "Número", 110},
          std::tuple{"NUMERO_TITULO_BANCO", "Nº Título Banco", 110}, std::tuple{"DATA_EMISSAO", "Emissão", 80},
          std::tuple{"DATA_VENCIMENTO", "Vencimento", 80}, std::tuple{"VALOR_BOLETO", "Valor Boleto", 90},
          std::tuple{"NUMERO_REMESSA", "Remessa", 70}}) {
        auto* col = grdBoletoSerasa->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    grdBoletos = new ui::DBGrid(this, QStringLiteral("grdBoletos"), tsBoleto);
    grdBoletos->SetBounds(4, 4, 696, 156);
    grdBoletos->SetDataSource(dsBoletos_.get());
    grdBoletos->SetReadOnly(true);
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    // The same caption and field pattern as the two grids above, but the fields must come from
    // qryTituloReceberBoleto, whose SQL is not set in this method.
    for (const Coluna& c : {Coluna{"Origem", "ORIGEM", 90}, Coluna{"Criação", "DATA_CRIACAO", 120},
                            Coluna{"Usuário", "USUARIO_CRIACAO", 110}, Coluna{"Valor Boleto", "VALOR_BOLETO", 90},
                            Coluna{"Justificativa", "JUSTIFICATIVA", 260}}) {
        auto* col = grdBoletos->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

// The slip actions are open to titles whose slips this system makes.
void TF_Titulo_Receber_Novo_Detalhe::AbreTabs() {
    // Without an open title row the buttons keep their current state.
    if (!MainTable || !MainTable->Active()) return;
    const QString tipo = Valor(QStringLiteral("SELECT TIPO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
                               {{"especie", MainTable->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value()}})
                             .toString();
    // True when no relationship row of the title points to an outgoing note; a title with no
    // relationship rows at all also counts as having none.
    const bool semNota = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
                                              " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SEQUENCIAL_NOTA_SAIDA IS NOT NULL"),
                               {{"titulo", MainTable->FieldByName(QStringLiteral("CHAVE"))->Value()}})
                             .toInt() == 0;
    const bool comEspecie = !MainTable->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull();
    // Three independent ways to enable the actions: a billing species without a note under
    // METODO_A, a species of type 'CO', or origin 'F'. For example, a title of origin 'M' with a
    // species of another type and a linked note gets all five buttons disabled, while the same
    // title without the note gets them enabled under METODO_A. The configuration is read only when
    // the first two conditions hold.
    const bool habilita = (comEspecie && semNota &&
                           LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A")) ||
                          tipo == QLatin1String("CO") || MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("F");
    for (ui::SpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnAtualizarBoleto, btnSubstituirBoleto, btnComplementar})
        b->SetEnabled(habilita);
}

// Narrows the slip actions of a title that carries a supplier authorisation code to viewing and
// sending. AbreTabs sets the same five buttons without looking at that code, so this has to run
// after it or its effect is lost. A missing column or an empty code leaves the buttons untouched.
void TF_Titulo_Receber_Novo_Detalhe::BloqueiaBotoesBoletoSupplier() {
    data::Field* autorizacao = MainTable ? MainTable->FindField(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")) : nullptr;
    if (!autorizacao || autorizacao->AsString().isEmpty()) return;
    // The whole panel goes first and the two exceptions after it; in the other order the
    // panel-wide call would switch them off again.
    HabilitaControles(*pnlBoletoBotao, false);
    btnVisualizaBoleto->SetEnabled(true);
    btnEnvia->SetEnabled(true);
}

// Adds four counts and asks whether the sum is above zero. The last one counts the title itself
// when DATA_BAIXA is filled, so a title settled without any receipt row gives 0 + 0 + 0 + 1 and
// still counts as having history. The answer also decides whether a slip may be complemented or
// substituted.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiHistoricoRecebimento(double titulo) {
    return Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
                                "     + (SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
                                "     + (SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)\n"
                                "     + (SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo\n"
                                "           AND DATA_BAIXA IS NOT NULL) FROM DUAL"),
                 {{"titulo", titulo}})
               .toInt() > 0;
}

// Counts the title's instructions that change the value field ('V'), update the title and have
// complement type 'N' or null. The EXISTS makes the count 0 while the title has no slip, so a
// changed value does not block the first slip.
bool TF_Titulo_Receber_Novo_Detalhe::ValorModificadoPorInstrucao(double titulo) {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO T, VELDA_FIN.INSTRUCAO_COBRANCA C\n"
                                " WHERE C.CODIGO_INSTRUCAO_COBRANCA = T.CODIGO_INSTRUCAO_COBRANCA AND T.SEQUENCIAL_TITULO_RECEBER = :titulo\n"
                                "   AND C.CAMPO_MODIFICACAO = 'V' AND NVL(C.TIPO_COMPLEMENTO, 'N') = 'N' AND C.ATUALIZA_TITULO = 1\n"
                                "   AND EXISTS (SELECT 1 FROM VELDA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :titulo)"),
                 {{"titulo", titulo}})
               .toInt() > 0;
}

// The gate shared by making, viewing, sending through a new slip, complementing and substituting.
// It returns normally when there is no electronic note or when the first row's status is 'A';
// otherwise control does not come back to the caller. The ordering makes the row with the lowest
// SEQUENCIAL_NOTA_SAIDA the one that decides.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double titulo) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO\n"
                                   "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_MAT.NOTA_SAIDA N, VELDA_NFE.NOTA_FISCAL NF\n"
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                                   "   AND R.SEQUENCIAL_TITULO_RECEBER = :titulo\n"
                                   " ORDER BY R.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    q.Open();
    if (q.IsEmpty() || q.Fields(0)->AsString() == QLatin1String("A")) return;
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + q.Fields(1)->AsString() +
                          QStringLiteral(" estiver Autorizada!");
    // The flag chooses how the refusal travels. In the list's run it is an ordinary exception
    // whose text NovoBoletoVariosTitulos stores against the title, so no dialog stops the loop; on
    // the detail form the user sees the message and the silent abort ends the action.
    if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(texto);
    ui::MessageDlg(texto + QStringLiteral(" Por favor, verifique!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// The route is taken from ImpressaoBoletoPelaTelaTituloReceber, not from the unnamed argument. The
// flag must therefore be set before the call: true works on the list's marked titles, false on the
// title of this form.
void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoleto(bool) {
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoVariosTitulos();
    else
        NovoBoletoTitulo();
}

void TF_Titulo_Receber_Novo_Detalhe::NovoBoletoTitulo() {
    if (!MainTable || !MainTable->Active()) return;
    data::Dataset& t = *MainTable;
    // 1
    if (t.State() == data::dsEdit || t.State() == data::dsInsert) {
        // The checks below query the database, so pending changes have to be saved first or they
        // would be judged on old values. An edit without changes is not saved. If saving took the
        // row out of edit mode, the next line puts it back, leaving the form as the user had it.
        if (t.Modified()) Grava();
        if (t.State() != data::dsEdit && t.State() != data::dsInsert) t.Edit();
    }
    const double titulo = t.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // 2
    const QString convenio =
        Valor(QStringLiteral("SELECT ID_CONVENIO_PLUGBOLETO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"),
              {{"especie", t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value()}})
            .toString();
    // A species linked to an agreement cannot get a new slip here. A missing species, a null and a
    // blank text all end as an empty string and let the action go on.
    if (!convenio.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! "
                                      "Utilize as opções substituir ou complementar"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    // 3-5
    VerificaSituacaoNota(titulo);
    // On a single title this condition and the next one inform the user and return, while the
    // marked-titles run throws on them.
    if (PossuiHistoricoRecebimento(titulo)) {
        Informa(kHistoricoRecebimento);
        return;
    }
    if (ValorModificadoPorInstrucao(titulo)) {
        Informa(kValorModificado);
        return;
    }
    // 6
    const QVariant conta = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->IsNull()
                               ? t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value()
                               : t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
    // The correspondent account takes precedence over the title's own: with 12 in
    // SEQ_CONTA_CORRESPONDENTE and 5 in SEQUENCIAL_CONTA_CORRENTE, 12 is checked; with a null
    // correspondent, 5 is. NUMERO_CONTA is passed as the row has it in both cases.
    if (!BoletoHomologado(t.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString(), 1,
                          t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value(), conta))
        return;
    // 7-8
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
    dialogo->setSequencialTitulo(titulo);
    // The tests run from left to right, so the field is read only when the parameters are open and
    // hold a row. Otherwise the option is switched off.
    dialogo->habilitaOpcaoValorDocumento(Q_ParametrosVenda.Active() && !Q_ParametrosVenda.IsEmpty() &&
                                         Q_ParametrosVenda.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))->AsInteger() == 1);
    dialogo->ShowModal();
    // The result has to be read before the reset, which destroys the dialog. The slip grid is then
    // reloaded only when a slip was really made.
    const bool novo = dialogo->getNovoBoletoGerado();
    dialogo.reset();
    if (novo) ReabreBoletos();
}

// Works on the rows of the global list form, not on this form's title. A problem of one title is
// recorded as an inconsistency and the loop moves on; receipt history or a value changed by
// instruction throws and ends the run. One dialog serves the run: it is shown for the first title
// that reaches it and driven by code for the others.
void TF_Titulo_Receber_Novo_Detalhe::NovoBoletoVariosTitulos() {
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    if (!lista) return;
    data::Query& q = lista->Q_Titulo_Receber;
    auto campo = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)); };
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
    q.DisableControls();
    // Enables the list's controls again on every way out, including the exceptions thrown from
    // inside the loop.
    struct Retoma {
        data::Query& q;
        ~Retoma() { q.EnableControls(); }
    } retoma{q};
    // The keys are gathered before any work because the second loop moves the same cursor with
    // Locate. Only marked rows without slips enter: of a marked row with 0 slips, a marked row
    // with 2 and an unmarked row, just the first is kept.
    QList<double> chaves;
    for (q.First(); !q.Eof(); q.Next())
        if (campo("CHECK")->AsString() == QLatin1String("1") && campo("QTDE_BOLETOS")->AsString() == QLatin1String("0"))
            chaves << campo("CHAVE")->AsFloat();
    for (double chave : chaves) {
        // Every later campo() call reads the row found here. A key that is no longer in the list
        // is skipped without an inconsistency.
        if (!q.Locate(QStringLiteral("CHAVE"), chave)) continue;
        {
            // Removes the title's earlier inconsistencies before its checks, so that the rows it
            // has afterwards come from this run. The deletion is committed here and does not
            // depend on how the rest of the loop ends.
            data::Query limpa(&Data_Base());
            limpa.SQL().SetText(
                QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
            limpa.ParamByName(QStringLiteral("titulo"))->SetAsFloat(chave);
            limpa.ExecSQL();
            Data_Base().CommitAtOnce();
        }
        if (campo("TIPO_COBRANCA")->AsString() != QLatin1String("CO")) {
            lista->InsereInconsistencia(
                QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"), chave);
            continue;
        }
        if (!campo("DATA_BAIXA")->IsNull()) {
            lista->InsereInconsistencia(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"), chave);
            continue;
        }
        // A refused note does not skip the title at once. The account and approval checks still
        // run, so a title with an unauthorised note and no account gets both inconsistencies in
        // one pass; the test of falhou further down then keeps it away from the dialog.
        bool falhou = false;
        try {
            VerificaSituacaoNota(chave);
        } catch (const rtl::EAbort&) {
            // This handler must stay ahead of the general one. An abort leaves the run instead of
            // being stored as an inconsistency.
            throw;
        } catch (const rtl::Exception& e) {
            lista->InsereInconsistencia(e.Message(), chave);
            falhou = true;
        }
        // These two end the whole run.
        if (PossuiHistoricoRecebimento(chave)) throw rtl::Exception(kHistoricoRecebimento);
        if (ValorModificadoPorInstrucao(chave)) throw rtl::Exception(kValorModificado);
        const QVariant conta = campo("SEQ_CONTA_CORRESPONDENTE")->IsNull() ? campo("SEQUENCIAL_CONTA_CORRENTE")->Value()
                                                                          : campo("SEQ_CONTA_CORRESPONDENTE")->Value();
        // The title's own account is required here even when conta holds the correspondent one. An
        // empty field reads as 0 and is caught by the comparison.
        if (campo("SEQUENCIAL_CONTA_CORRENTE")->AsFloat() <= 0) {
            vErroHomologacao = false;
            lista->InsereInconsistencia(QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"), chave);
            continue;
        }
        // A refusal is recorded for the title and also leaves vErroHomologacao set for other code
        // to read. In the text the species is padded to five digits, so 42 appears as 00042.
        if (!BoletoHomologado(campo("NUMERO_CONTA")->AsString(), 0, campo("ID_ESPECIE_COBRANCA")->Value(), conta)) {
            vErroHomologacao = true;
            lista->InsereInconsistencia(
                QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") +
                    campo("NUMERO_CONTA")->AsString() + QStringLiteral(" \", espécie de cobrança ") +
                    rtl::FormatFloat(QStringLiteral("00000"), campo("ID_ESPECIE_COBRANCA")->AsFloat()) +
                    QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
                chave);
            continue;
        }
        if (falhou) continue;
        try {
            dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
            dialogo->setSequencialTitulo(chave);
            // From the second title on, the base date, justification and value option are taken
            // from the list form and the dialog's button handler is called directly: viewing for
            // "V", printing for any other value. This method only reads those list fields, so they
            // must be filled by then. It does not clear the flag either, so a run that should show
            // the dialog has to start with it false.
            if (vMostrouTelaImpressaoBoleto) {
                dialogo->edtDataBase->SetDate(lista->ImpressaoBoletoDataBase.toDate());
                dialogo->mmJustificativa->SetText(lista->ImpressaoBoletoJustificativa);
                dialogo->rdgValorDocumento->SetItemIndex(lista->ImpressaoBoletoValorDocumento);
                if (lista->ImprimeVisualiza != QLatin1String("V"))
                    dialogo->B_ImprimeClick(*dialogo->B_Imprime);
                else
                    dialogo->B_VisualizaClick(*dialogo->B_Visualiza);
                dialogo->Close();
            } else {
                // Set before the dialog opens, so that a first dialog ending in an abort or an
                // error is not shown again for the next title.
                vMostrouTelaImpressaoBoleto = true;
                dialogo->HabilitaDesabilitaComponentes(lista->BoletosNovos > 0);
                dialogo->ShowModal();
            }
        } catch (const rtl::EAbort&) {
            // After an abort the dialog is replaced, so the next title does not start with
            // controls left half set. Nothing is recorded, and unlike an abort in the note check,
            // this one lets the loop continue.
            dialogo.reset(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
        } catch (const std::exception& e) {
            // Platform exceptions carry their text as a QString; any other standard exception is
            // decoded from what() as UTF-8. The pointer refers to the caught object and is valid
            // only inside this handler.
            const auto* re = dynamic_cast<const rtl::Exception*>(&e);
            lista->InsereInconsistencia(re ? re->Message() : QString::fromUtf8(e.what()), chave);
            dialogo.reset(new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    if (!MainTable || !MainTable->Active()) return;
    // Cleared first because the calls below depend on it: the note gate then shows its message
    // here, and btnNovoBoleto works on this title rather than on the list's marked ones.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    // Reads the slips again before testing for emptiness, so a slip made since the tab was loaded
    // is found.
    ReabreBoletos();
    if (qryTituloReceberBoleto.IsEmpty()) {
        // Answering yes starts a new slip and the method still returns, so the new slip is not
        // opened by this click.
        if (ui::MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), ui::mtWarning,
                           ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes)
            btnNovoBoleto(false);
        return;
    }
    const double titulo = MainTable->FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    VerificaSituacaoNota(titulo);
    // The detail is passed as owner, but the unique_ptr destroys the form when the method ends, so
    // repeated viewing does not pile up forms on the detail.
    std::unique_ptr<TF_eDocImpressaoBoleto> boleto(new TF_eDocImpressaoBoleto(this));
    boleto->Empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    boleto->ImprimeBoletoGerado(titulo, true);
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick() {
    ComplementaOuSubstitui(true);
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick() {
    ComplementaOuSubstitui(false);
}

// Both actions share the same checks and the same dialog and differ mainly in the receipt history:
// a complement requires it and a substitute forbids it. Each then needs the title withdrawn from
// the bank and an updated value above zero. The refusals either return after a message or abort.
void TF_Titulo_Receber_Novo_Detalhe::ComplementaOuSubstitui(bool complementar) {
    if (!MainTable || !MainTable->Active()) return;
    data::Dataset& t = *MainTable;
    const double titulo = t.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // 1
    ReabreBoletos();
    if (qryTituloReceberBoleto.IsEmpty()) {
        Informa(QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
        return;
    }
    // 2-3
    VerificaSituacaoNota(titulo);
    // Refuses a title that is itself the destination of a conversion of origin 'B', so a slip made
    // by complement or substitution cannot become the base of another one.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = :titulo "
                             "AND ORIGEM = 'B'"),
              {{"titulo", titulo}})
            .toInt() > 0) {
        ui::MessageDlg(complementar ? QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado "
                                                     "de um Boleto Substituto ou Complementar! ")
                                    : QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de "
                                                     "um Boleto Substituto ou Complementar! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // 4-5
    const int retirada =
        Valor(QStringLiteral("SELECT VELDA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:titulo) FROM DUAL"), {{"titulo", titulo}})
            .toInt();
    const bool historico = PossuiHistoricoRecebimento(titulo);
    // With history only the complement passes, without it only the substitute does, so exactly one
    // of the two actions remains possible for a title at this point.
    if (complementar && !historico) {
        Informa(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a "
                               "opção Substituir!"));
        return;
    }
    if (!complementar && historico) {
        Informa(kHistoricoRecebimento);
        return;
    }
    // 6
    const double atualizado = t.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat();
    // Serves only the text of the refusals below; the decision rests on retirada and atualizado.
    const QString cancelamento =
        Valor(QStringLiteral("SELECT CODIGO_INSTRUCAO_CANCELAMENTO FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
              {{"empresa", t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}})
            .toString();
    if (retirada == 1 && atualizado > 0) {
        // Refreshes the form after the dialog, however it ends. It is declared before dialogo, so
        // it is destroyed after it and reads the open value once the dialog is gone. The row must
        // be in edit mode before the field can be written. The catch-all is needed because an
        // exception leaving a destructor would end the program.
        struct Reexibe {
            TF_Titulo_Receber_Novo_Detalhe* d;
            double titulo;
            ~Reexibe() {
                try {
                    data::Dataset& t = *d->MainTable;
                    if (t.State() != data::dsEdit && t.State() != data::dsInsert) t.Edit();
                    t.FieldByName(QStringLiteral("VALOR_ABERTO"))
                        ->SetValue(Valor(QStringLiteral("SELECT VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:titulo) FROM DUAL"),
                                         {{"titulo", titulo}}));
                    d->FormShow(*d);
                } catch (...) {
                }
            }
        } reexibe{this, titulo};
        std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> dialogo(
            new TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(this));
        // The one dialog class serves both actions and is told which by this letter, "C" for
        // complement and "S" for substitute, so it has to be set before ShowModal.
        dialogo->v_origem_processo = complementar ? QStringLiteral("C") : QStringLiteral("S");
        if (!complementar) dialogo->SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        dialogo->ShowModal();
        return;
    }
    // 7
    if (complementar) {
        Informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + cancelamento +
                QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"));
    } else if (retirada != 0) {
        // Reached when the dialog could not open. For a substitute, a withdrawal of 1 with an
        // updated value of 0 means the title is already settled, while a withdrawal of 0 leads to
        // the missing-instruction message below. The complement has a single text that covers both
        // causes.
        if (atualizado == 0) Informa(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    } else {
        Informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + cancelamento +
                QStringLiteral(") de retirada do banco. Por favor verifique!"));
    }
}

// Reloads both grids for the current title. Without an open row the parameter is null, which
// matches nothing in SQL, so the grids end up empty. It is also called after a slip is generated
// or removed, to read the item's changed columns.
void TF_Titulo_Receber_Novo_Detalhe::AbreSerasa() {
    Q_OrigemSerasa->Close();
    Q_OrigemSerasa->ParamByName(QStringLiteral("TITULO"))
        ->SetValue(MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CHAVE"))->Value() : QVariant());
    Q_OrigemSerasa->Open();
    Q_BoletoSerasa->Close();
    Q_BoletoSerasa->ParamByName(QStringLiteral("TITULO"))
        ->SetValue(MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CHAVE"))->Value() : QVariant());
    Q_BoletoSerasa->Open();
    // The slip query matches only the item's own title, so for a title that is merely one of the
    // item's documents the origins are listed but this button stays disabled.
    btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa->IsEmpty());
}

// Has the database generate a title for the item, builds the slip from it and deletes that title
// again. The variable s refers to the query itself, so each AbreSerasa call changes what s reads.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick() {
    AbreSerasa();
    if (Q_BoletoSerasa->IsEmpty()) return;
    data::Query& s = *Q_BoletoSerasa;
    // 1
    if (s.FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull() && s.FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") +
                           s.FieldByName(QStringLiteral("NUMERO_REMESSA"))->AsString() +
                           QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    // Copied out because AbreSerasa closes and reopens the query while the item's number is still
    // needed for printing and clean-up.
    const QVariant item = s.FieldByName(QStringLiteral("ID_SERASA_PEFIN_ITEM"))->Value();
    data::Database& db = Data_Base();
    // The slip's own title: removed with its mark on the item, in a transaction of its own.
    auto removeTitulo = [&db, item](const QVariant& titulo) {
        if (!titulo.isValid() || titulo.isNull()) return;
        if (!db.InTransaction()) db.StartTransaction();
        try {
            data::Query d(&db);
            d.SQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
            d.ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
            d.ExecSQL();
            data::Query u(&db);
            u.SQL().SetText(QStringLiteral(
                "UPDATE VELDA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
            u.ParamByName(QStringLiteral("ITEM"))->SetValue(item);
            u.ExecSQL();
            db.Commit();
        } catch (...) {
            if (db.InTransaction()) db.Rollback();
            throw;
        }
    };
    // Declared outside the try so that the handler can see it. It holds a number only between the
    // generation and the successful removal, so a value still present in the handler means a title
    // is left to delete.
    QVariant gerado;
    try {
        // 2
        if (!db.InTransaction()) db.StartTransaction();
        data::Query bloco(&db);
        // The block commits by itself, so from here on a rollback can no longer undo the generated
        // title and it has to be deleted explicitly. The block does not hand the number back; it
        // is read from the item after AbreSerasa.
        bloco.SQL().SetText(QStringLiteral("DECLARE\n  v_titulo NUMBER;\nBEGIN\n"
                                           "  v_titulo := VELDA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:p_id_serasa_pefin_item);\n"
                                           "  COMMIT;\nEND;"));
        bloco.ParamByName(QStringLiteral("p_id_serasa_pefin_item"))->SetValue(item);
        bloco.ExecSQL();
        AbreSerasa();
        gerado = s.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_GERADO"))->Value();
        // 3
        LimpaClausulaIn(10);
        // The list is emptied just above, so the generated title is its only entry when
        // GerarBoleto runs.
        InsereClausulaIn(10, gerado.toDouble());
        // 4
        std::unique_ptr<TF_eDocImpressaoBoleto> boleto(new TF_eDocImpressaoBoleto(this));
        boleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
        boleto->ID_SERASA_PEFIN_ITEM = item.toDouble();
        boleto->Imprimir = 0;
        boleto->Empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        boleto->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, s.FieldByName(QStringLiteral("DATA_BASE"))->Value(),
                            QString(), true, true, false);
        // The slip form is destroyed before the title it was built from is deleted.
        boleto.reset();
        // 5
        removeTitulo(gerado);
        gerado = QVariant();
    } catch (...) {
        // Unfinished work is undone first, so that the removal below starts its own transaction
        // and does not commit it along.
        if (db.InTransaction()) db.Rollback();
        // A failed slip leaves no open title behind.
        try {
            // A failure of the clean-up is swallowed so that the final throw passes on the
            // original error, which is the one that explains why the slip failed.
            removeTitulo(gerado);
        } catch (...) {
        }
        AbreSerasa();
        throw;
    }
    AbreSerasa();
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick() {
    if (!MainTable || !MainTable->Active()) return;
    ReabreBoletos();
    if (qryTituloReceberBoleto.IsEmpty()) {
        if (ui::MessageDlg(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), ui::mtWarning,
                           ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes)
            btnNovoBoleto(false);
        return;
    }
    // Asked only when a slip exists. Refusing ends the action before any file is written.
    if (ui::MessageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    data::Dataset& t = *MainTable;
    // A column missing from the list's query gives an empty text instead of an error, so the tags
    // below can name fields that not every query has.
    auto texto = [&t](const char* c) {
        data::Field* f = t.FindField(QLatin1String(c));
        return f ? f->AsString() : QString();
    };
    const double titulo = t.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // 1: the newest slip, written into the private folder of the slip form (gone with it).
    std::unique_ptr<TF_eDocImpressaoBoleto> boleto(new TF_eDocImpressaoBoleto(this));
    // The attachment is a path inside the slip form's folder, so boleto must stay alive until the
    // composer closes. Both live to the end of the method, and boleto, declared first, is
    // destroyed last.
    const QString caminho = boleto->carregarBoleto(titulo);
    const QString nome = QFileInfo(caminho).fileName();
    // 2-3
    auto entidade = std::make_unique<TEntidade>();
    entidade->idEntidade = t.FindField(QStringLiteral("ID_ENTIDADE")) ? t.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value() : QVariant();
    const std::pair<const char*, QString> tags[] = {
        {"<EMPRESA_CNPJ>", texto("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", texto("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", texto("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", texto("EMPRESA_CEP")},
        {"<EMPRESA_UF>", texto("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", texto("EMPRESA_CIDADE")},
        {"<LISTA_ANEXO>", nome},
        {"<CLIENTE_CNPJ>", texto("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", texto("RAZAO_SOCIAL_CLIENTE")},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", texto("RAZAO_SOCIAL_REPRESENTANTE")},
        {"<TITULO_NUMERO_NOTA>", texto("NOTA_SAIDA")},
        {"<TITULO_DATA_VENCIMENTO>", texto("DATA_VENCIMENTO")},
    };
    for (const auto& [tag, valor] : tags) entidade->adicionarTag(QString::fromLatin1(tag), valor);
    // These tags have no value here but are still registered with empty text, alongside the filled
    // ones.
    for (const char* tag : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                            "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                            "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
                            "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(QString::fromLatin1(tag), QString());
    TListaEntidades entidades;
    // Taken before the move, because entidade is null afterwards. Reading it inside the AddObject
    // call would depend on the order in which the arguments are evaluated.
    const QString idEntidade = entidade->idEntidade.toString();
    entidades.AddObject(idEntidade, std::move(entidade));
    std::unique_ptr<TF_Notify> notificacao(new TF_Notify(this));
    notificacao->gerenciarNotificacoes(QStringLiteral("VELDA_VEN.ENTIDADE"), entidades, true,
                                       t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
    // 4
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    // The size is worked out from the file itself, so carregarBoleto must have written it before
    // this point.
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
    notificacao->adicionarAnexo(anexo, 0);
    // 5: the company's text for slips (process 1), read with bound values.
    AbreParametro(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // AbreParametro has just loaded the parameters of the title's company. When there is no row,
    // the option is not 1 or the text is not found, the composer opens without the company's text.
    if (!Q_Parametro.IsEmpty() && Q_Parametro.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1) {
        data::Query a(&Data_Base());
        a.SQL().SetText(QStringLiteral("SELECT ASSUNTO, MENSAGEM FROM VELDA.AUTO_TEXTO\n"
                                       " WHERE ID_AUTO_TEXTO = :TEXTO AND ID_PROCESSO_NOTIFICACAO = :PROCESSO"));
        a.ParamByName(QStringLiteral("TEXTO"))->SetValue(Q_Parametro.FieldByName(QStringLiteral("ID_AUTO_TEXTO"))->Value());
        a.ParamByName(QStringLiteral("PROCESSO"))->SetAsInteger(1);
        a.Open();
        if (!a.IsEmpty()) {
            // The subject is replaced, while the message is added after any lines the composer
            // already holds.
            notificacao->edtAssunto->SetText(a.Fields(0)->AsString());
            notificacao->meMensagens->Lines().Add(a.Fields(1)->AsString());
        }
    }
    // 6
    notificacao->ShowModal();
}
