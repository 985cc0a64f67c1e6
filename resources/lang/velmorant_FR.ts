<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un produit Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Envoyer les messages avec Entrée</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connexion refusée ou délai d'attente dépassé. Vérifiez votre connexion internet et réessayez</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Création du fichier unique</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Déchiffrement</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Erreur lors de l'envoi du code. Vérifiez votre e-mail et votre connexion internet</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Le code est valable 5 minutes. Veuillez demander un nouveau code</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>C'est terminé</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Création de l'arborescence</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>À propos de Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Déchiffrer des fichiers</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Chiffrer des fichiers et des dossiers</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Ajout de fichiers à l'unité virtuelle ...</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Connexion en cours...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Code non valide</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>L'image n'a pas pu être lue. Choisissez une autre image.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Nom d'utilisateur ou mot de passe non valide.</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Les clés du compte n'ont pas pu être créées. Rien n'a été enregistré ; veuillez réessayer.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Changement de langue</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Choix de la langue</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Pas encore de compte ? Inscrivez-vous !</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Aucune caméra n'a été trouvée sur cet ordinateur.</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>L'utilisateur saisi doit s'être déjà connecté « En ligne » auparavant.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Répétez le mot de passe</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Envoi du code de validation</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mon nom</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraire d'une image</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Cacher dans une image</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Stéganographie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Utilisateur créé avec succès</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Utilisateur ou e-mail</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validation du code</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Un code de validation a été envoyé à votre adresse e-mail. Veuillez le saisir ci-dessous.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Nous devons savoir que c'est bien vous</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Connexion à Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Inscription à Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Vérifiez votre connexion pour effectuer cette opération.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unités virtuelles</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>veut être votre ami.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant va essayer de démarrer. Mais pour de meilleurs résultats, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>il vous faut une résolution d'au moins 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La résolution de votre écran est trop petite pour Velmorant.</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Qui êtes-vous ?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>En train d'écrire ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Oui</translation>
    </message>
</context>
</TS>
