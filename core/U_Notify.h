#pragma once
// The notification composer. The system sends no e-mail itself: it writes notification rows (sender,
// recipients, subject, message, the record they concern, attachments stored in the database) marked as
// not sent, for an outside sender to deliver. Tags such as "<EMPRESA_CNPJ>" or "<LISTA_ANEXO>" in the
// texts are replaced per recipient.
//
//     auto* e = new TEntidade; e->idEntidade = 12; e->adicionarTag("<TITULO_NUMERO_NOTA>", "1234");
//     TF_Notify f(this);
//     f.gerenciarNotificacoes("VELDA_FIN.TITULO", {{"12", e}}, true, EmpresaAtual(), 1);
//     f.ShowModal();

#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "core/C_Single_Form5.h"

namespace data {
class MemoryDataset;
class DataSource;
}  // namespace data
namespace ui {
class DBGrid;
class OpenDialog;
}  // namespace ui
class TF_PesquisaGlobal2;

// A string list whose entries own their objects.
template <class T>
class TListaObjetos {
  public:
    int Count() const { return int(itens_.size()); }
    const QString& Strings(int i) const { return itens_.at(size_t(i)).first; }
    T* Objects(int i) const { return itens_.at(size_t(i)).second.get(); }
    int IndexOf(const QString& s) const {
        for (int i = 0; i < Count(); ++i)
            if (Strings(i) == s) return i;
        return -1;
    }
    void AddObject(const QString& s, std::unique_ptr<T> o) { itens_.emplace_back(s, std::move(o)); }
    void Delete(int i) { itens_.erase(itens_.begin() + i); }
    void Clear() { itens_.clear(); }

  private:
    std::vector<std::pair<QString, std::unique_ptr<T>>> itens_;
};

// One replacement: the tag text and its value.
class TTag {
  public:
    TTag() = default;
    TTag(const QVariant& variavel, const QVariant& valor) : variavel(variavel), valor(valor) {}
    QVariant variavel;
    QVariant valor;
};

// One recipient entity with its tags.
class TEntidade {
  public:
    QVariant idEntidade;
    TListaObjetos<TTag> ListaTags;
    void adicionarTag(std::unique_ptr<TTag> tag);
    void adicionarTag(const QVariant& variavel, const QVariant& valor);
};

// One attachment; idEntidade 0 is for every recipient.
class TAnexo {
  public:
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade = 0;
};

// One notification to write.
class TNotificacoes {
  public:
    TNotificacoes();
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    TListaObjetos<TAnexo> ListaAnexos;
    // The recipient's entity: the caller's, or an empty one of its own.
    TEntidade* Entidade;

  private:
    std::unique_ptr<TEntidade> entidadePropria_;
};

using TListaNotificacoes = std::vector<std::unique_ptr<TNotificacoes>>;
// The caller's entities: the entity id as text with the entity.
using TListaEntidades = TListaObjetos<TEntidade>;

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Notify(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_Notify"));
    ~TF_Notify() override;
    QString ClassName() const override { return QStringLiteral("TF_Notify"); }

    ui::ToolButton* ToolButton1;
    ui::SpeedButton* btnEnviar;
    ui::Label* lblRemetente;
    ui::ComboBox* cmbRemetente;
    ui::Label* lblDestinatarios;
    ui::DBGrid* grdDestinatarios;
    ui::Button* btnEmailDestinatario;
    ui::Button* btnSelecionarTodos;
    ui::Button* btnDesmarcarTodos;
    ui::Button* btnInverterSelecao;
    ui::Label* lblAssunto;
    ui::Edit* edtAssunto;
    ui::SpeedButton* btnLocalizarAssunto;
    ui::Label* lblMensagem;
    ui::Memo* meMensagens;
    ui::Panel* pnlAnexo;
    ui::Label* lblAnexo;
    ui::DBGrid* grdAnexos;
    ui::Button* btnAnexarArquivo;
    ui::Button* btnRemoverAnexo;
    ui::OpenDialog* OpenDialog1;
    data::MemoryDataset* qryDestinatario;
    data::DataSource* dsDestinatario;
    data::MemoryDataset* mdAnexos;
    data::DataSource* dsAnexos;

    int idProcesso = 0;
    QString vTabela;
    int codigoEmpresa = 0;
    const TListaEntidades* ListaEntidades = nullptr;
    TListaObjetos<TAnexo> listaAnexos;

    // Prepares the composer; the caller shows it afterwards. The entities stay the caller's.
    void gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade,
                               bool vExibiListaAnexos, int vCodigoEmpresa, int idTipoProcesso);
    // A copy of the attachment for the entity (0: every recipient); false, with a warning, when a file
    // of that name is already attached.
    bool adicionarAnexo(const TAnexo& anexo, const QVariant& idEntidade);
    void removerAnexo(const QString& nomeArquivo);

    // Writes each notification with its attachments in one transaction; a failure is shown, rolls that
    // notification back and does not stop the others. True when every one was written; the keys and
    // names of those that were not are appended to falhas.
    static bool notificar(const TListaNotificacoes& lista, QStringList* falhas = nullptr);
    // Every notification complete and every address valid; stops at the first problem with a warning.
    static bool validarListaDeEmail(const TListaNotificacoes& lista);
    static bool ValidaEmail(const QString& email);
    static QString SubstituiVariavelMensagem(const TListaObjetos<TTag>& tags, const QString& texto);
    static QString getTamanhoArquivoFormatado(const QString& caminho);
    static QString FormataTamanho(qint64 bytes);
    static qint64 TamanhoArquivoBytes(const QString& caminho);
    // "FI" for process 1, "CP" for 2, otherwise empty.
    static QString TipoEmailProcesso(int processo);

    void FormShow(ui::Component& sender) override;
    virtual void btnEnviarClick(ui::Component& sender);
    virtual void btnEmailDestinatarioClick(ui::Component& sender);
    virtual void btnLocalizarAssuntoClick(ui::Component& sender);
    virtual void btnAnexarArquivoClick(ui::Component& sender);
    virtual void btnRemoverAnexoClick(ui::Component& sender);
    virtual void grdAnexosDblClick(ui::Component& sender);
    virtual void btnSelecionarTodosClick(ui::Component& sender);
    virtual void btnDesmarcarTodosClick(ui::Component& sender);
    virtual void btnInverterSelecaoClick(ui::Component& sender);

  private:
    void ListaAnexosNaTela();
    void MarcaDestinatarios(int modo);
    void GravaNovosEmails(const TListaNotificacoes& lista);
    TF_PesquisaGlobal2* Pesquisa();
    std::unique_ptr<TF_PesquisaGlobal2> pesquisaPropria_;
};
