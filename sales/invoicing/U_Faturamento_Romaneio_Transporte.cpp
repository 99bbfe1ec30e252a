// The " Transporte " sub-tab of the loading-list tab: carrier, vehicle, plate and its state, driver and
// two deliverers of the list being built. Leaving a code fills its name and refuses inactive entities;
// the vehicle proposes its usual crew and plate. Everything stays in the working header until "&Grava".

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"

namespace {

using faturamento::Numero;
using faturamento::Texto;

// Every exit handler starts with this test, because a dataset that is merely being browsed does
// not accept field writes. A closed dataset answers false before its state is looked at.
bool EmEdicao(data::Dataset& ds) {
    return ds.Active() && (ds.State() == data::dsEdit || ds.State() == data::dsInsert);
}

// Invalid, null and empty-text values all become a cleared field, so callers can hand over a
// lookup result or a bare QVariant() without testing it. Zero is not empty: its text is "0", so it
// is stored as 0.
void Escreve(data::Dataset& ds, const char* campo, const QVariant& valor) {
    data::Field* f = ds.FieldByName(QLatin1String(campo));
    if (!valor.isValid() || valor.isNull() || valor.toString().isEmpty())
        f->Clear();
    else
        f->SetValue(valor);
}

// Shows the message, puts the cursor back in the field and ends with Abort, which raises a silent
// exception. It never returns, so code after a call may assume that the check passed, and the
// exception also ends whichever handler called that one.
[[noreturn]] void Recusa(ui::Control& campo, const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    // SetFocus on a control that cannot take the focus raises an error of its own, which would
    // replace the silent abort.
    if (campo.CanFocus()) campo.SetFocus();
    rtl::Abort();
}

// A driver's or deliverer's name into its field; an inactive entity stops the exit.
void LePessoa(data::Dataset& ds, ui::Control& campo, const char* codigo, const char* nome, const QString& inativa) {
    const QVariant valor = ds.FieldByName(QLatin1String(codigo))->Value();
    const QVariant achado =
        BuscaValorCampo(QStringLiteral("VELDA_RH.FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_FUNCIONARIO"), valor);
    // The name is written before the active check and also when nothing was found, so a name left
    // from an earlier code disappears.
    Escreve(ds, nome, achado);
    // Without a name there is no employee to check, so an unknown code ends here with an empty
    // name and no message.
    if (achado.isNull() || !achado.isValid() || achado.toString().isEmpty()) return;
    // Being active is a property of the entity and not of the employee, so the employee's
    // ID_ENTIDADE has to be fetched first.
    const QVariant entidade = BuscaValorCampo(QStringLiteral("VELDA_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                                              QStringLiteral("CODIGO_FUNCIONARIO"), valor);
    if (EntidadeAtiva(entidade.toDouble()) == 0) Recusa(campo, inativa, ui::mtError);
}

using faturamento::PesquisaFuncionario;

}  // namespace

// Builds the rows from top to bottom. linha holds the top of the next row: carrier 12, vehicle 44,
// plate 76, driver 108, first deliverer 140, second deliverer 172.
void TF_Faturamento::CriaAbaRomaneioTransporte() {
    auto* pai = tbsRomaneioTransporte;
    int linha = 12;
    // Builds one code row: label, edit, search button and name text, all on DS_RomaneioTMP. The
    // control pointers come in by reference, so the form's own members are filled here and the
    // handlers can use them later. linha is also held by reference, which lets each call move the
    // next row down.
    auto campo = [this, pai, &linha](const QString& titulo, const QString& nomeEdit, const char* codigo,
                                     const QString& nomeBotao, const QString& nomeTexto, const char* nome,
                                     ui::DBEdit*& edit, ui::SpeedButton*& botao, ui::DBText*& texto,
                                     void (TF_Faturamento::*saida)(ui::Component&),
                                     void (TF_Faturamento::*pesquisa)(ui::Component&)) {
        auto* l = new ui::Label(this, QStringLiteral("lbl") + nomeEdit, pai);
        l->SetCaption(titulo);
        l->SetBounds(12, linha + 4, 100, 16);
        edit = new ui::DBEdit(this, nomeEdit, pai);
        edit->Bind(DS_RomaneioTMP, QLatin1String(codigo));
        edit->SetBounds(116, linha, 80, 24);
        l->SetFocusControl(edit);
        botao = new ui::SpeedButton(this, nomeBotao, pai);
        botao->SetCaption(QStringLiteral("..."));
        botao->SetBounds(198, linha, 24, 24);
        // The member pointer is captured by value because the handler runs long after this call
        // and its parameters are gone. The same holds for saida in OnExit.
        botao->OnClick = [this, pesquisa](ui::Component& s) { (this->*pesquisa)(s); };
        texto = new ui::DBText(this, nomeTexto, pai);
        texto->Bind(DS_RomaneioTMP, QLatin1String(nome));
        texto->SetBounds(228, linha + 4, 308, 16);  // ends inside the 544-pixel tab
        edit->OnExit = [this, saida](ui::Component& s) { (this->*saida)(s); };
        // F3 runs the field's own lookup.
        edit->OnKeyDown = [botao](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3) {
                // A key set to zero counts as handled, so the edit does not process F3 any
                // further.
                key = 0;
                // Clicking the button sends F3 and the mouse down the same path. The captured
                // pointer is valid because the button was created earlier in this call.
                botao->Click();
            }
        };
        linha += 32;
    };
    campo(QStringLiteral("Transportadora"), QStringLiteral("DBEdit2"), "SEQUENCIAL_TRANSPORTADORA",
          QStringLiteral("b_transportadora"), QStringLiteral("DBText5"), "RAZAO_SOCIAL", DBEdit2, b_transportadora, DBText5,
          &TF_Faturamento::DBEdit2Exit, &TF_Faturamento::b_transportadoraClick);
    campo(QStringLiteral("Veículo"), QStringLiteral("DBEdit7"), "CODIGO_VEICULO", QStringLiteral("b_veiculo"),
          QStringLiteral("DBText4"), "VEICULO_DESCRICAO", DBEdit7, b_veiculo, DBText4, &TF_Faturamento::DBEdit7Exit,
          &TF_Faturamento::b_veiculoClick);
    // The plate row is laid out by hand since it has no code, search button or exit handler, but a
    // second control for the state.
    auto* lblPlaca = new ui::Label(this, QStringLiteral("lblPlaca"), pai);
    lblPlaca->SetCaption(QStringLiteral("Placa"));
    lblPlaca->SetBounds(12, linha + 4, 100, 16);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), pai);
    DBEdit1->Bind(DS_RomaneioTMP, QStringLiteral("PLACA_VEICULO"));
    DBEdit1->SetCharCase(ui::ecUpperCase);
    // The width of 106 ends at 222, the same right edge as the search buttons of the other rows
    // (198 + 24).
    DBEdit1->SetBounds(116, linha, 106, 24);
    lblPlaca->SetFocusControl(DBEdit1);
    auto* lblUF = new ui::Label(this, QStringLiteral("lblUF"), pai);
    lblUF->SetCaption(QStringLiteral("UF"));
    lblUF->SetBounds(232, linha + 4, 24, 16);
    cmbUF = new ui::DBLookupComboBox(this, QStringLiteral("cmbUF"), pai);
    cmbUF->Bind(DS_RomaneioTMP, QStringLiteral("UF_PLACA"));
    cmbUF->SetListSource(DS_UF);
    // Key and list field are the same column, so what the user sees in the list is exactly what
    // goes into UF_PLACA.
    cmbUF->SetKeyField(QStringLiteral("UF"));
    cmbUF->SetListField(QStringLiteral("UF"));
    cmbUF->SetBounds(258, linha, 60, 24);
    // This row did not go through campo, so it must advance linha itself; otherwise the driver row
    // would be drawn on top of it.
    linha += 32;
    campo(QStringLiteral("Motorista"), QStringLiteral("DBEdit8"), "CODIGO_MOTORISTA", QStringLiteral("b_motorista"),
          QStringLiteral("DBText6"), "MOTORISTA_NOME", DBEdit8, b_motorista, DBText6, &TF_Faturamento::DBEdit8Exit,
          &TF_Faturamento::b_motoristaClick);
    campo(QStringLiteral("Entregador 1"), QStringLiteral("DBEdit9"), "CODIGO_ENTREGADOR", QStringLiteral("b_entregador"),
          QStringLiteral("DBText10"), "ENTREGADOR_NOME", DBEdit9, b_entregador, DBText10, &TF_Faturamento::DBEdit9Exit,
          &TF_Faturamento::b_entregadorClick);
    campo(QStringLiteral("Entregador 2"), QStringLiteral("DBE_Entregador2"), "CODIGO_ENTREGADOR2",
          QStringLiteral("b_entregador2"), QStringLiteral("DBText13"), "ENTREGADOR_NOME2", DBE_Entregador2, b_entregador2,
          DBText13, &TF_Faturamento::DBE_Entregador2Exit, &TF_Faturamento::b_entregador2Click);
}

// ---- Leaving the fields ----------------------------------------------------------------------------------

void TF_Faturamento::DBEdit2Exit(ui::Component&) {
    data::Dataset& r = *Q_RomaneioTMP;
    if (!EmEdicao(r)) return;
    const QVariant codigo = r.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
    // An emptied code takes its dependent fields with it, and the database is not asked.
    if (codigo.toString().isEmpty()) {
        Escreve(r, "RAZAO_SOCIAL", QVariant());
        Escreve(r, "ID_CTE_PEDIDO", QVariant());
        return;
    }
    data::Query q(&Data_Base(), QStringLiteral("Q_Transportadora"));
    q.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, ID_ENTIDADE FROM VELDA_VEN.TRANSPORTADORA\n"
        " WHERE SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA"));
    q.ParamByName(QStringLiteral("TRANSPORTADORA"))->SetValue(codigo);
    q.Open();
    // An unknown code clears the name without a message or an abort; the typed code stays in the
    // field and the user can move on.
    if (q.IsEmpty()) {
        Escreve(r, "RAZAO_SOCIAL", QVariant());
        Escreve(r, "ID_CTE_PEDIDO", QVariant());
        return;
    }
    Escreve(r, "RAZAO_SOCIAL", q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // This check comes after the name is written, so the name of a refused carrier is already on
    // screen when the message appears.
    if (EntidadeAtiva(Numero(q, QStringLiteral("ID_ENTIDADE"))) == 0)
        Recusa(*DBEdit2,
               QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
}

// Besides running on leaving the field, this is called directly by the driver lookup and by the
// vehicle's crew proposal. An inactive driver therefore aborts those callers too.
void TF_Faturamento::DBEdit8Exit(ui::Component&) {
    if (!EmEdicao(*Q_RomaneioTMP)) return;
    LePessoa(*Q_RomaneioTMP, *DBEdit8, "CODIGO_MOTORISTA", "MOTORISTA_NOME",
             QStringLiteral("Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Faturamento::DBEdit9Exit(ui::Component&) {
    if (!EmEdicao(*Q_RomaneioTMP)) return;
    LePessoa(*Q_RomaneioTMP, *DBEdit9, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
             QStringLiteral("Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! "));
}

// The second deliverer is checked like the first, but the vehicle never proposes one, and a code
// here does not hold back the crew proposal.
void TF_Faturamento::DBE_Entregador2Exit(ui::Component&) {
    if (!EmEdicao(*Q_RomaneioTMP)) return;
    LePessoa(*Q_RomaneioTMP, *DBE_Entregador2, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
             QStringLiteral("Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! "));
}

// Works in three steps: an empty code clears the description, a changed code is validated and
// copied, and then the crew and plate are proposed. The third step also runs when the code has not
// changed.
void TF_Faturamento::DBEdit7Exit(ui::Component&) {
    data::Dataset& r = *Q_RomaneioTMP;
    if (!EmEdicao(r)) return;
    const QVariant veiculo = r.FieldByName(QStringLiteral("CODIGO_VEICULO"))->Value();
    // 1.
    if (veiculo.toString().isEmpty()) {
        Escreve(r, "VEICULO_DESCRICAO", QVariant());
        return;
    }
    // 2. The code is taken first: leaving again with the same refused code checks nothing.
    if (veiculo.toDouble() != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = veiculo.toDouble();
        data::Query q(&Data_Base(), QStringLiteral("Q_Veiculo"));
        q.SQL().SetText(QStringLiteral(
            "SELECT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO, CAPACIDADE_CARGA,\n"
            "       ATIVO_INATIVO FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetValue(veiculo);
        q.Open();
        // Both refusals come before the first write, so description and load capacity keep their
        // previous values when the vehicle is not accepted.
        if (q.IsEmpty()) Recusa(*DBEdit7, QStringLiteral("Atenção! Veículo não localizado. Verifique!"), ui::mtWarning);
        if (Texto(q, QStringLiteral("ATIVO_INATIVO")) != QLatin1String("A"))
            Recusa(*DBEdit7, QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), ui::mtWarning);
        Escreve(r, "VEICULO_DESCRICAO", q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // The capacity is copied into the header with the description, though this tab has no
        // control for it.
        Escreve(r, "CAPACIDADE_CARGA", q.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->Value());
        // The focus goes to the driver only after a new vehicle was accepted; leaving the field
        // with an unchanged code does not move it.
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    }
    // 3. The usual crew, only while no driver and no deliverer were typed.
    if (!Texto(r, QStringLiteral("CODIGO_MOTORISTA")).isEmpty() || !Texto(r, QStringLiteral("CODIGO_ENTREGADOR")).isEmpty())
        return;
    // Opens the vehicle's usual crew. The joins are inner ones, so a row comes back only when the
    // vehicle has a crew record and the driver exists as an employee; with false, the deliverer
    // must exist too. The unique_ptr keeps the query open while the caller reads it.
    auto equipe = [&veiculo](bool soMotorista) {
        auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_EquipeVeiculo"));
        q->SQL().SetText(
            QStringLiteral(
                "SELECT NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA, NVL(PE.CODIGO_ENTREGADOR, 0) CODIGO_ENTREGADOR,\n"
                "       NVL(EQ.PLACA_CARRETA, EQ.NUMERO_PLACA) PLACA, EQ.UF_PLACA\n"
                "  FROM VELDA_VEN.PARAMETRO_EQUIPAMENTO PE\n"
                "  JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = PE.CODIGO_EQUIPAMENTO\n"
                "  JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA\n"
                "%1"
                " WHERE PE.CODIGO_EQUIPAMENTO = :CODIGO")
                .arg(soMotorista ? QString()
                                 : QStringLiteral("  JOIN VELDA_RH.FUNCIONARIO E ON E.CODIGO_FUNCIONARIO = PE.CODIGO_ENTREGADOR\n")));
        q->ParamByName(QStringLiteral("CODIGO"))->SetValue(veiculo);
        q->Open();
        return q;
    };
    // Plate and state are filled as a pair, and only while the plate is empty, so a typed plate
    // keeps its own state. The PLACA column is PLACA_CARRETA when that is filled and NUMERO_PLACA
    // otherwise.
    auto copiaPlaca = [&r](data::Query& origem) {
        if (!Texto(r, QStringLiteral("PLACA_VEICULO")).isEmpty()) return;
        Escreve(r, "PLACA_VEICULO", origem.FieldByName(QStringLiteral("PLACA"))->Value());
        Escreve(r, "UF_PLACA", origem.FieldByName(QStringLiteral("UF_PLACA"))->Value());
    };
    auto q = equipe(false);
    if (!q->IsEmpty()) {
        // NVL turns a missing code into 0, which is what this test relies on. With driver 7 and
        // deliverer 0, the header gets driver 7 and an empty deliverer, not a stored 0.
        if (Numero(*q, QStringLiteral("CODIGO_MOTORISTA")) > 0 && Numero(*q, QStringLiteral("CODIGO_ENTREGADOR")) == 0) {
            auto motorista = equipe(true);
            r.FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->SetValue(motorista->FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->Value());
            // Setting a field from code does not fire the control's OnExit, so the handler is
            // called by hand to fetch the name and check the entity. If it aborts, the lines below
            // do not run.
            DBEdit8Exit(*DBEdit8);
            // The code has to be cleared before the exit handler is called, since that handler
            // reads it from the header.
            Escreve(r, "CODIGO_ENTREGADOR", QVariant());
            DBEdit9Exit(*DBEdit9);
            Escreve(r, "ENTREGADOR_NOME", QVariant());
            copiaPlaca(*motorista);
        } else {
            // Both codes are written before either exit runs, so an inactive driver stops the step
            // with the deliverer's code already in the header.
            r.FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->SetValue(q->FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->Value());
            r.FieldByName(QStringLiteral("CODIGO_ENTREGADOR"))->SetValue(q->FieldByName(QStringLiteral("CODIGO_ENTREGADOR"))->Value());
            DBEdit8Exit(*DBEdit8);
            DBEdit9Exit(*DBEdit9);
            copiaPlaca(*q);
        }
        // A crew row settles the proposal; the clearing and the plate query below are only for
        // vehicles without one.
        return;
    }
    // Both codes are already empty at this point, as tested at the start of step 3, so what this
    // really removes is names left behind.
    for (const char* c : {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"}) Escreve(r, c, QVariant());
    // A vehicle without a usual crew still has a plate, read here straight from its equipment
    // record by the same rule as in the crew query.
    data::Query proprio(&Data_Base(), QStringLiteral("Q_PlacaVeiculo"));
    proprio.SQL().SetText(QStringLiteral("SELECT NVL(PLACA_CARRETA, NUMERO_PLACA) PLACA, UF_PLACA FROM VELDA_FRO.EQUIPAMENTO\n"
                                         " WHERE CODIGO_EQUIPAMENTO = :CODIGO"));
    proprio.ParamByName(QStringLiteral("CODIGO"))->SetValue(veiculo);
    proprio.Open();
    if (!proprio.IsEmpty()) copiaPlaca(proprio);
}

// ---- Lookups -------------------------------------------------------------------------------------------

namespace {

// The header in edit, the field focused, and a value chosen written with the field's exit.
void Escolhe(data::Dataset& r, ui::DBEdit& campo, const char* coluna, const std::function<QVariant()>& pesquisa,
             const std::function<void()>& saida) {
    // The three steps that follow depend on their order: edit mode first, then the search, then
    // the value with its exit. A closed header makes the button do nothing.
    if (!r.Active()) return;
    // Without edit mode the write below would fail and the exit handler would return at its first
    // test.
    if (!EmEdicao(r)) r.Edit();
    if (campo.CanFocus()) campo.SetFocus();
    const QVariant escolhido = pesquisa();
    // No choice leaves the code and its dependent fields as they were, but the header stays in
    // edit mode.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    r.FieldByName(QLatin1String(coluna))->SetValue(escolhido);
    // Called explicitly so that a chosen code gets the same name lookup and refusals as a typed
    // one.
    saida();
}

}  // namespace

void TF_Faturamento::b_transportadoraClick(ui::Component&) {
    Escolhe(*Q_RomaneioTMP, *DBEdit2, "SEQUENCIAL_TRANSPORTADORA",
            [] {
                // The search form is shared, so its query is closed before it receives this
                // lookup's SQL.
                F_PesquisaGlobal->Query->Close();
                F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
                    "SELECT E.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                    "  FROM VELDA_VEN.TRANSPORTADORA T JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                    " WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY E.RAZAO_SOCIAL"));
                // The code is the second column of the select, and that is the value wanted back,
                // not the name shown first.
                F_PesquisaGlobal->ResultField = 2;
                F_PesquisaGlobal->WordSearch = true;
                // Starts invalid, so if the search assigns nothing, Escolhe sees no choice and
                // writes nothing.
                QVariant codigo;
                F_PesquisaGlobal->Open(codigo);
                return codigo;
            },
            [this] { DBEdit2Exit(*DBEdit2); });
}

void TF_Faturamento::b_veiculoClick(ui::Component&) {
    Escolhe(*Q_RomaneioTMP, *DBEdit7, "CODIGO_VEICULO",
            [] {
                QVariant codigo;
                // Only vehicles with ATIVO_INATIVO 'A' are listed, the same condition that
                // DBEdit7Exit demands. The left joins keep vehicles without a usual crew in the
                // list, with an empty driver column.
                F_PesquisaGlobal5->Open(
                    QStringLiteral(
                        "SELECT DISTINCT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO), 1, 30) \"Descrição\",\n"
                        "       EQ.CODIGO_EQUIPAMENTO \"Código\", REPLACE(EQ.NUMERO_PLACA, '-', ' ') \"Placa\",\n"
                        "       M.NOME \"Motorista\", DECODE(EQ.CONDICAO_EQUIPAMENTO, 'P', 'Próprio', 'Terceiro') \"Transporte\"\n"
                        "  FROM VELDA_FRO.EQUIPAMENTO EQ\n"
                        "  LEFT JOIN VELDA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = EQ.CODIGO_EQUIPAMENTO\n"
                        "  LEFT JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA\n"
                        " WHERE EQ.ATIVO_INATIVO = 'A'"),
                    2, codigo, QString(), pgWordSearch, 3, 1);
                return codigo;
            },
            [this] { DBEdit7Exit(*DBEdit7); });
}

void TF_Faturamento::b_motoristaClick(ui::Component&) {
    // The three crew buttons share one employee search and differ only in the column written and
    // the exit run afterwards.
    Escolhe(*Q_RomaneioTMP, *DBEdit8, "CODIGO_MOTORISTA", PesquisaFuncionario, [this] { DBEdit8Exit(*DBEdit8); });
}

void TF_Faturamento::b_entregadorClick(ui::Component&) {
    Escolhe(*Q_RomaneioTMP, *DBEdit9, "CODIGO_ENTREGADOR", PesquisaFuncionario, [this] { DBEdit9Exit(*DBEdit9); });
}

void TF_Faturamento::b_entregador2Click(ui::Component&) {
    Escolhe(*Q_RomaneioTMP, *DBE_Entregador2, "CODIGO_ENTREGADOR2", PesquisaFuncionario,
            [this] { DBE_Entregador2Exit(*DBE_Entregador2); });
}
