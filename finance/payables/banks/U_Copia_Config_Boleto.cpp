/*
 * Copies one barcode layout, with its field rows, to the bank whose number the user enters. The
 * number is typed or picked in the search window, and edtBancoExit shows the matching name beside
 * it. B_OKClick first checks that the bank exists and then runs the copy as a single PL/SQL block
 * inside a transaction. No method here sets idTipoCodBarOrigem or the two origin labels, so
 * whoever opens the form must fill them before OK is pressed.
 */
#include "finance/payables/banks/U_Copia_Config_Boleto.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Copia_Config_Boleto")) {
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    SetClientWidth(460);
    SetClientHeight(170);
    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    rotulo("Label1", "Banco Origem", 8, 48, 100);
    // Starts empty; the opener writes the origin into this label and into lblTipoOrigem.
    lblBancoOrigem = rotulo("lblBancoOrigem", "", 120, 48, 330);
    rotulo("Label2", "Tipo Cód. Barra", 8, 72, 100);
    lblTipoOrigem = rotulo("lblTipoOrigem", "", 120, 72, 330);
    rotulo("Label3", "Banco Destino", 8, 100, 100);
    edtBanco = new ui::Edit(this, QStringLiteral("edtBanco"), this);
    edtBanco->SetBounds(120, 98, 60, 21);
    b_banco = new ui::SpeedButton(this, QStringLiteral("b_banco"), this);
    b_banco->SetCaption(QStringLiteral("..."));
    b_banco->SetBounds(182, 98, 23, 21);
    lblNomeBanco = rotulo("lblNomeBanco", "", 212, 101, 240);
    edtBanco->OnKeyPress = [](ui::Control&, QChar& key) {
        // Lets through digits and backspace (character 8) and replaces any other key with the null
        // character.
        if (!key.isDigit() && key != QChar(8)) key = QChar();
    };
    edtBanco->OnExit = [this](ui::Component&) { edtBancoExit(); };
    edtBanco->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        b_bancoClick();
    };
    b_banco->OnClick = [this](ui::Component&) { b_bancoClick(); };
}

void TF_Copia_Config_Boleto::b_bancoClick() {
    if (!F_PesquisaGlobal) return;
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELDA_FIN.BANCO\n"
                                   " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    // Counted from 1: the code in column 2 is returned, while the search runs on the name.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (!r.isValid() || r.isNull()) return;
    edtBanco->SetText(r.toString());
    // Setting the text from code does not count as leaving the edit, so the name is refreshed by
    // hand.
    edtBancoExit();
}

void TF_Copia_Config_Boleto::edtBancoExit() {
    // toInt gives 0 for blank or non-numeric text, and 0 blanks the name without a lookup.
    const int banco = edtBanco->Text().trimmed().toInt();
    lblNomeBanco->SetCaption(banco == 0 ? QString()
                                        : BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                                          QStringLiteral("CODIGO_BANCO"), banco)
                                              .toString());
}

// Checks the bank again by itself, because the name label is only a display and an unknown number
// does not keep the user in the edit.
void TF_Copia_Config_Boleto::B_OKClick(ui::Component& sender) {
    const QString numero = edtBanco->Text().trimmed();
    data::Query existe(&Data_Base(), "Q_BancoDestino");
    existe.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
    existe.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(numero.toInt());
    existe.Open();
    // The message quotes the text as typed, not the converted number, so a blank entry shows as
    // "()".
    if (existe.Fields(0)->AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Banco Destino informado (") + numero + QStringLiteral(") não encontrado !\r") +
                           QStringLiteral("Informe um Banco válido!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        TFilter::B_OKClick(sender);
        return;
    }
    data::Database& banco = Data_Base();
    // True when no transaction is open yet. Only then does this method start and commit one;
    // within a caller's transaction a successful copy stays pending until the caller commits.
    const bool propria = !banco.InTransaction();
    try {
        if (propria) banco.StartTransaction();
        data::Query copia(&Data_Base(), "Q_CopiaTipo");
        // The source is counted first because SELECT INTO raises an error when it finds no row;
        // with the count, a missing source simply copies nothing. The new layout number is drawn
        // once into v_novo and shared, whereas SQ_CONFIG_BOLETO is drawn for each copied row.
        // Example: a source with 3 field rows and v_novo = 40 yields one TIPO_CODBAR row numbered
        // 40 and 3 CONFIG_BOLETO rows pointing to 40, each with its own sequence number.
        // CODIGO_BARRA_PADRAO is 0 even if the source holds 1.
        copia.SQL().SetText(QStringLiteral(
            "DECLARE\n"
            "  v_descricao VARCHAR2(100);\n"
            "  v_novo NUMBER;\n"
            "  v_existe NUMBER;\n"
            "BEGIN\n"
            "  SELECT COUNT(*) INTO v_existe FROM VELDA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM;\n"
            "  IF v_existe > 0 THEN\n"
            "    SELECT DESCRICAO INTO v_descricao FROM VELDA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM;\n"
            "    SELECT VELDA_FIN.SQ_TIPO_CODBAR.NEXTVAL INTO v_novo FROM DUAL;\n"
            "    INSERT INTO VELDA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
            "    VALUES (v_novo, :DESTINO, v_descricao, 0);\n"
            "    INSERT INTO VELDA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM,\n"
            "           DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
            "    SELECT VELDA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, v_novo, :DESTINO, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO,\n"
            "           C.POSICAO, C.TAMANHO, C.TIPO\n"
            "      FROM VELDA_FIN.CONFIG_BOLETO C WHERE C.ID_TIPO_CODBAR = :ORIGEM;\n"
            "  END IF;\n"
            "END;"));
        // :ORIGEM and :DESTINO each occur several times in the block but are set once, by name.
        copia.ParamByName(QStringLiteral("ORIGEM"))->SetValue(idTipoCodBarOrigem);
        copia.ParamByName(QStringLiteral("DESTINO"))->SetAsInteger(numero.toInt());
        copia.ExecSQL();
        // Header and field rows become permanent together.
        if (propria) banco.Commit();
    } catch (const std::exception& e) {
        if (banco.InTransaction()) banco.Rollback();
        ui::MessageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + QString::fromUtf8(e.what()),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    }
    TFilter::B_OKClick(sender);
}
