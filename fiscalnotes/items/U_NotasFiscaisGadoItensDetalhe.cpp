#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_NotasFiscaisGadoItensDetalhe* F_NotasFiscaisGadoItensDetalhe = nullptr;

// The list's names of the item's columns.
#define CAMPO_SITUACAO_ICMS "CODIGO_SITUACAO_TRIBUTARIA"
#define CAMPO_DESCRICAO_ICMS "DESCRICAO_SITUACAO_TRIBUTARIA"
#define CAMPO_DESCRICAO_UNIDADE "DESCRICAO_UNIDADE"

TF_NotasFiscaisGadoItensDetalhe::TF_NotasFiscaisGadoItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisGadoItensDetalhe")),
      DS_Item(nullptr, QStringLiteral("DS_Item")),
      Q_UF(&Data_Base(), "Q_UF") {
    SetCaption(QStringLiteral("Detalhes Item"));
    SetClientWidth(560);
    SetClientHeight(330);
    Q_UF.SQL().SetText(QStringLiteral("SELECT UF UF_CLIENTE_FORNECEDOR FROM VELDA_MAT.NOTA_SAIDA "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));

    data::DataSource* ds = &DS_Item;
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alClient);
    ui::Control* p = Panel1;
    auto rotulo = [this, p](const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, QStringLiteral("Label_%1").arg(x * 1000 + y), p);
        l->SetCaption(texto);
        l->SetLeft(x);
        l->SetTop(y);
        return l;
    };
    auto campo = [this, ds, p, rotulo](const QString& nome, const QString& coluna, const QString& titulo, int x,
                                       int y, int largura) {
        rotulo(titulo, x, y);
        auto* e = new ui::DBEdit(this, nome, p);
        e->SetBounds(x, y + 16, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto texto = [this, ds, p](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* t = new ui::DBText(this, nome, p);
        t->SetBounds(x, y, largura, 15);
        t->Bind(ds, coluna);
        return t;
    };
    auto botao = [this, p](ui::DBEdit* e, const QString& nome) {
        auto* b = new ui::SpeedButton(this, nome, p);
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };

    rotulo(QStringLiteral("Nota Entrada"), 8, 8);
    DBText1 = texto(QStringLiteral("DBText1"), QStringLiteral("NOTA_ENTRADA"), 8, 27, 100);
    DBEdit8 = campo(QStringLiteral("DBEdit8"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 120, 8, 420);
    DBEdit11 = campo(QStringLiteral("DBEdit11"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                     QStringLiteral("Unidade Medida"), 8, 52, 60);
    b_unidade = botao(DBEdit11, QStringLiteral("b_unidade"));
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral(CAMPO_DESCRICAO_UNIDADE), 96, 71, 200);
    DBEdit5 = campo(QStringLiteral("DBEdit5"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 8, 96, 110);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"),
                    128, 96, 120);
    rotulo(QStringLiteral("Valor Total"), 258, 96);
    DBText3 = texto(QStringLiteral("DBText3"), QStringLiteral("VALOR_TOTAL"), 258, 115, 140);
    DBEdit25 = campo(QStringLiteral("DBEdit25"), QStringLiteral(CAMPO_SITUACAO_ICMS),
                     QStringLiteral("Situação Tributária ICMS"), 8, 140, 60);
    b_situacao_ICMS = botao(DBEdit25, QStringLiteral("b_situacao_ICMS"));
    DBText4 = texto(QStringLiteral("DBText4"), QStringLiteral(CAMPO_DESCRICAO_ICMS), 96, 159, 444);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"),
                    QStringLiteral("Situação Tributária IPI"), 8, 184, 60);
    b_situacao_IPI = botao(DBEdit1, QStringLiteral("b_situacao_IPI"));
    DBText5 = texto(QStringLiteral("DBText5"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 96, 203, 444);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                    QStringLiteral("Código Natureza Operação"), 8, 228, 60);
    SpeedButton1 = botao(DBEdit2, QStringLiteral("SpeedButton1"));
    DBText6 = texto(QStringLiteral("DBText6"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 96, 247, 444);

    DBEdit11->OnExit = [this](ui::Component&) { DBEdit11Exit(); };
    DBEdit25->OnExit = [this](ui::Component&) { DBEdit25Exit(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit5->OnExit = [this](ui::Component&) { CalculaTotal(); };
    DBEdit3->OnExit = [this](ui::Component&) { CalculaTotal(); };
    b_unidade->OnClick = [this](ui::Component&) { b_unidadeClick(); };
    b_situacao_ICMS->OnClick = [this](ui::Component&) { b_situacao_ICMSClick(); };
    b_situacao_IPI->OnClick = [this](ui::Component&) { b_situacao_IPIClick(); };
    SpeedButton1->OnClick = [this](ui::Component&) { SpeedButton1Click(); };
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3) b->Click();
        };
    };
    f3(DBEdit11, b_unidade);
    f3(DBEdit25, b_situacao_ICMS);
    f3(DBEdit1, b_situacao_IPI);
    B_Novo->SetVisible(false);
    FirstTabField = DBEdit8;
    Create();
}

TF_NotasFiscaisGadoItensDetalhe::~TF_NotasFiscaisGadoItensDetalhe() {
    if (F_NotasFiscaisGadoItensDetalhe == this) F_NotasFiscaisGadoItensDetalhe = nullptr;
}

data::Dataset& TF_NotasFiscaisGadoItensDetalhe::Item() const { return *MainTable; }
data::Field* TF_NotasFiscaisGadoItensDetalhe::F(const char* nome) const {
    return Item().FieldByName(QLatin1String(nome));
}
bool TF_NotasFiscaisGadoItensDetalhe::Editando() const {
    return MainTable && (Item().State() == data::dsEdit || Item().State() == data::dsInsert);
}
void TF_NotasFiscaisGadoItensDetalhe::Atribui(const char* campo, const QVariant& valor) {
    data::Field* f = F(campo);
    const bool nulo = !valor.isValid() || valor.isNull();
    if (nulo ? f->IsNull() : (!f->IsNull() && f->Value() == valor)) return;
    if (!Editando()) return;
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}

QString TF_NotasFiscaisGadoItensDetalhe::UfDaNota(const QVariant& sequencialNotaSaida) {
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(sequencialNotaSaida);
    Q_UF.Open();
    return Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
}

void TF_NotasFiscaisGadoItensDetalhe::FormShow(ui::Component& sender) {
    DS_Item.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(sender);
    const bool autorizado = F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : {DBEdit5, DBEdit3}) {
        e->SetEnabled(autorizado);
        e->SetReadOnly(!autorizado);
        e->SetColor(autorizado ? ui::clWhite : ui::clMenu);
    }
}

void TF_NotasFiscaisGadoItensDetalhe::CalculaTotal() {
    if (!Editando()) return;
    // Kept unrounded: the note's summary is regenerated from the items.
    F("VALOR_TOTAL")->SetAsFloat(F("QUANTIDADE")->AsFloat() * F("VALOR_UNITARIO")->AsFloat());
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit11Exit() {
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_MAT.unidade_medida"), QStringLiteral("descricao"),
                                               QStringLiteral("codigo_unidade_medida"),
                                               F("CODIGO_UNIDADE_MEDIDA")->Value());
    if (Editando()) F(CAMPO_DESCRICAO_UNIDADE)->SetValue(descricao.toString());
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit25Exit() {
    if (!Editando()) return;
    Atribui(CAMPO_DESCRICAO_ICMS,
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Situacao_Tributaria"), F(CAMPO_SITUACAO_ICMS)->Value())
                .toString());
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit1Exit() {
    if (!Editando()) return;
    Atribui("DESCRICAO_SITUACAO_IPI",
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria_IPI"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Situacao_IPI"), F("SITUACAO_TRIBUTARIA_IPI")->Value())
                .toString());
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit2Exit() {
    if (!Editando() || DBEdit2->Text().trimmed().isEmpty()) return;
    // 1.
    const QString uf = UfDaNota(F_NotasFiscais->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        rtl::Abort();
    };
    // 2.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                   " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
    Q.Tag = 6754;
    Q.ParamByName(QStringLiteral("codigo"))->SetValue(F("CODIGO_NATUREZA_OPERACAO")->Value());
    Q.Open();
    if (Q.IsEmpty()) recusa(QStringLiteral("Natureza de Operação inexistente !"));
    const QString tipo = Q.FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
    // 3.
    if (F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->valida_cfop == 1) {
        const QString ufEmpresa = F_NotasFiscais->MainTable->FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        if (ufEmpresa == uf && tipo != QLatin1String("DE"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
        if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
        if (ufEmpresa != uf && tipo != QLatin1String("FE") && uf != QLatin1String("EX"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
    }
    // 4.
    Atribui("DESCRICAO_NATUREZA_OPERACAO", Q.FieldByName(QStringLiteral("NOME"))->Value());
}

// ---- Lookups -------------------------------------------------------------------------------------------

void TF_NotasFiscaisGadoItensDetalhe::b_unidadeClick() {
    if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT descricao \"Descrição\", codigo_unidade_medida \"Código\" "
                                           "FROM VELDA_MAT.unidade_medida"),
                            2, codigo, QString(), pgSingle, 1, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_UNIDADE_MEDIDA", codigo.toString());
    DBEdit11Exit();
}

void TF_NotasFiscaisGadoItensDetalhe::b_situacao_ICMSClick() {
    if (DBEdit25->CanFocus()) DBEdit25->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_Tributaria \"Situação "
                                           "Tributária\" FROM VELDA_FIS.Situacao_Tributaria"),
                            2, codigo, QString(), pgWordSearch, 1, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui(CAMPO_SITUACAO_ICMS, codigo.toString());
    DBEdit25Exit();
}

void TF_NotasFiscaisGadoItensDetalhe::b_situacao_IPIClick() {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_IPI \"Código Situação "
                                           "Tributária\" FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI ORDER BY "
                                           "Codigo_Situacao_IPI"),
                            2, codigo, QString(), pgWordSearch, 1, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_IPI", codigo.toString());
    DBEdit1Exit();
}

void TF_NotasFiscaisGadoItensDetalhe::SpeedButton1Click() {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    QString filtro, titulo = QStringLiteral("Nome");
    const QString uf = UfDaNota(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    if (F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->valida_cfop == 1) {
        const QString ufEmpresa = F_NotasFiscais->MainTable->FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        if (ufEmpresa == uf) {
            filtro = QStringLiteral(" AND TIPO_NATUREZA = 'DE'");
        } else {
            filtro = uf == QLatin1String("EX") ? QStringLiteral(" AND TIPO_NATUREZA = 'EI'")
                                               : QStringLiteral(" AND TIPO_NATUREZA = 'FE'");
            titulo = QStringLiteral("Descrição");
        }
    }
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'%2\n"
                                           " ORDER BY NOME")
                                .arg(titulo, filtro),
                            2, codigo, QString(), pgWordSearch, 1, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_NATUREZA_OPERACAO", codigo);
    DBEdit2Exit();
}
