<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Clear the search</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Contact options</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Send the message</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Delivered</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 unread</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>You</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>All the files</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>All supported image formats</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Reserve space now</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Attach a file</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Simple encryption</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>A Velmorant product</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Send messages with Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sign off</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connection rejected or wait time exhausted. Check your internet connection and try again</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>The new contact has been successfully created!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contact successfully deleted</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Create DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Unable to create DNA file</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Create unique file</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Create virtual unit</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creating unique file</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Creating virtual unit</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Decompressing</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Decipher</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>The file can not be decrypted. Illegible content or incorrect DNA</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Deciphering</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Delete conversation</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Delete current conversation?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Do you want to eliminate</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Double encryption</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Dynamic storage (Recommended)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>This is not a valid e-mail address</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>File's owner</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Encrypting</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>The virtual unit could not be created. Check the location and the free space.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>If you want the encrypted files to be saved in another folder, you must select it</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Incorrect or unsupported file format</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>The selected image is too small to hold the selected file. You must choose a larger image.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Error sending the code. Check your email and internet connection</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Select a smaller size</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>The size of the unit would exceed the free disk space.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>The user you are trying to register already exists</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>The code is valid for 5 minutes. Please request the code again</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extract</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extracting</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>You have not defined the name of the file to extract.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Frequently Asked Questions</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destination of the archives</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Choose how the destination files will be saved</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>The file "%1" could not be decrypted: its content is damaged or it is not an encrypted file.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>The file "%1" could not be decrypted: it was encrypted with a key that you and this contact no longer share (for example, one from before the contact was deleted and added again). Ask the contact to send it again.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>The file "%1" was not sent: its name would not reach the contact as it is (it holds a control or format character, or is a name kept for work files). Rename it and send it again.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>The file "%1" was not sent: %2 is no longer connected with you.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error reading file. Invalid or damaged file.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>The file "%1" was saved in the folder %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>File to hide</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>File to extract</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>This file is too large to send. The largest file that can be sent is %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Find contacts</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Finalize</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>We're done</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>The messages in this conversation are encrypted end-to-end.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generating directory tree</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>About Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Add contact</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Pack the whole selection into one encrypted file</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Decrypt files</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Delete contact</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>This contact is not available</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>The size of the unit is variable and space is not reserved for the files</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Encrypt files and folders</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adding files to the virtual drive ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Keep the original files after the operation</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>This contact has not yet accepted your request</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>The encrypted file takes the place and the name of the original</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>The size of the unit is fixed and can be reserved in its creation</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Encrypt just for me Only files can be decrypted from this user.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Encrypt with an independent DNA. You can distribute the DNA on your own to those people to whom you want to grant them access to the files.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Import existing unit</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Username does not exist</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Invalid code</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Could not read DNA file. Illegible format or damaged file</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>The file name is not valid.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>The picture could not be read. Choose another picture.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Username or password invalid.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Invitation sent</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Invite a friend who is not on Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Invite a friend</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>These files changed while they were being read. They were kept as they are, and their outputs were not kept:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>These files were gone or could not be read when their turn came:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>These entries were left out:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Outputs written: %1, beside their sources.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Outputs written: %1, in %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>folder, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>a link that leads nowhere</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>a link that leads back to a folder above it</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>a pipe</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>read-only</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Outputs given the next free name because a file of that name was already there: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Stopped at %1: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Keep original files</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Maintain source directory structure</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>The account keys could not be made. Nothing was registered; please try again.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Password strength: Good</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Password strength: Unacceptable</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Password strength: Low</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Password Strength: Average</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Password strength: High</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Password strength: Very low:</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Virtual Unit of Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Change of language</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>Chosen language:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Links that lead nowhere were left out:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Search DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>I</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Write the message</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Not sent yet: this contact's key is missing or not valid. The message will be sent once the key is valid.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Not sent: this contact is no longer connected with you. The message will be sent if they add you again.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>This message is too long to send. Shorten it to at most %1 characters.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>This message could not be decrypted.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Nothing was encrypted: these names would not come back from an encrypted file as they are. Rename them and start again:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>New message from</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>This is the assistant for the creation of a new virtual unit. This will guide you through the entire process. A virtual drive is an encrypted physical file, which can function as a container for files and folders.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Create new virtual unit</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Following</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Still without an account? Register!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>No camera was found on this computer.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Unencrypted (not recommended)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>No file has been selected to encrypt</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>No notifications</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>This contact is not valid.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>No virtual units open</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>These items come after a packed file and were not decrypted:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>The user entered must have logged in 'Online' previously.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>The service cannot be reached: you are working offline. Messages and contacts are not updated until you log in again online.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>To accept</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Open DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>This could not be opened: the desktop launcher (xdg-open) is missing or failed. Install xdg-utils, or open it yourself:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Open file...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Open files</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Open folders</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Selected partition</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Partition size</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>The password needs at least 8 characters</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>The passwords do not match</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Remaining space</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repeat password</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Replace originals</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>This option will permanently delete the files after encrypting them. Use it with care.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Take again</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Save DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>The file could not be saved in that folder.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Save to the same folder</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Save new virtual drive as ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Examine...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Browse by folders</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Select image</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Select individually</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>The file could not be sent.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Sending validation code</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>The service at %1 cannot be reached.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>My name</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>The name needs at least 5 characters</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Show profile</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Size unit</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>These items could not be read and were skipped:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Specific folder</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA Independent</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>The program cannot start: this folder cannot be written (it is read-only, or write permission is missing):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Fixed capacity</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extract from a picture</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Hide in a picture</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>This picture is too small to hide any file in it. Choose a larger picture.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>The selected file is larger than your picture can hold. Largest file size:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>The selected picture is too small to hold the chosen file. Smallest picture size:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganography</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Successful steganography</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Stopping the operation ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Successfully decrypted</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Successful encryption</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Successful extraction</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Take photo</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Unit name</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>An error has occurred. Verify the existence of the files involved and their DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Unable to open DNA file</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA not selected</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>File not selected</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Folder not selected</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Image not selected</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>User created successfully</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>This user name is taken</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>User or email</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Added to the virtual unit: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Deleted from the virtual unit: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Files that could not be read were not added:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>The virtual unit cannot be opened:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>The virtual unit could not be saved; the list shows what it holds:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>the file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>its directory cannot hold so many entries.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>the file is in use by another operation or program.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>the disk reported an error while reading or writing the file.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>its header does not open with your key: the file is damaged, or it was replaced by a unit that is not yours.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>the file does not exist.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>there is not enough space left on the disk.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>the file is not a virtual unit.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>permission to use the file was denied.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>the file is on a read-only disk or folder.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>the file on the disk is no longer the unit that was opened (it was replaced or changed elsewhere), and nothing was written into it. Open the unit again from the list.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>A recovery file next to this unit (name ending in .journal) was not made for this unit as it is now, or cannot be read. It was not used and was left as it is. Move it elsewhere to make changes to this unit.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Your virtual drive has been temporarily blocked. Remaining minutes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>The selected unit does not belong to this user.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validating code</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Validation code</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>A validation code has been sent to your email. Please write it below.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>We need to know that it is you</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Encrypted Velmorant folder</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Join Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registration in Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verify your connection to perform this operation.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Name and unit size</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Virtual unit created successfully</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Virtual unit list</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Virtual unit security</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>How do you want to encrypt this unit?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Virtual drive storage</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtual units</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>wants to be your friend.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant will try to run. But for the best results, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>you need a resolution of at least 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Your screen resolution is too small for Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>No file selected</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>For encryption purposes, the image must be in BMP format. As this format is different from the chosen one, we will carry out the conversion for you. Do you agree?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Who you are?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Writing ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Incorrect password</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Yes</translation>
    </message>
</context>
</TS>
